#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A file the game writes for the user (a recording, a screenshot, a script, a table): created or
// emptied at Open, every write and the close checked, so that a full disk, a device that refuses
// data (/dev/full) or a name that cannot be made is reported, never lost silently. A pipe with no
// reader is refused at once rather than waited for.
class OutputFile {
  public:
    // The open file, or none with why not ("<file>: <reason>") in `whyNot`.
    static std::optional<OutputFile> Open(const std::filesystem::path& file, std::string& whyNot);
    // Open, one write, Close: false with why not in `whyNot`.
    static bool WriteWhole(const std::filesystem::path& file, std::string_view bytes, std::string& whyNot);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Writes all of `bytes`; after a failure nothing more is written and Problem() says why.
    bool Write(std::string_view bytes);
    // Closes the file; false when it, or any write before, failed.
    bool Close();
    // "<file>: <reason>" once a write or the close failed; empty while all is well.
    const std::string& Problem() const { return problem_; }

  private:
    OutputFile(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    void Fail(const char* what);

    std::filesystem::path file_;
    int fd_;
    std::string problem_;
};

}  // namespace rt
