#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Information, Warning, Error, Off };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one logging facade of the game. Lines go to standard error through spdlog, and to any
// capture that is open (tests read what was written).
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Whether a line of the level goes anywhere (standard error at the level in use, or a capture):
    // a line composed for nothing would allocate for nothing.
    static bool Writes(LogLevel level);
    static bool ParseLevel(std::string_view name, LogLevel& out);
};

// Collects every log line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace rt
