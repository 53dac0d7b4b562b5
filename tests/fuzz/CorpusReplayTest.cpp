// Replays every input the fuzzers ever found at fault, and the hand-made hostile inputs, through
// the same entries the fuzz targets use: each must be refused cleanly or played without fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzEntries.hpp"
#include "TestFiles.hpp"

namespace {

// Each key serves three purposes: it selects the entry function, names the directory below
// "regressions" and begins the test name. A new format therefore needs a line here and a directory
// of the same name.
const std::map<std::string, std::function<void(std::string_view)>>& Entries() {
    static const std::map<std::string, std::function<void(std::string_view)>> entries = {
        {"save_file", &FuzzEntries::SaveFile},
        {"scene_data", &FuzzEntries::SceneData},
        {"input_script", &FuzzEntries::InputScript},
        {"sound_recipe", &FuzzEntries::SoundRecipe},
    };
    return entries;
}

struct CorpusFile {
    std::string format;
    std::filesystem::path file;
};

std::vector<CorpusFile> RegressionCorpus() {
    std::vector<CorpusFile> files;
    const std::filesystem::path root = std::filesystem::path(SKORRWIND_FUZZ_DIR) / "regressions";
    for (const auto& [format, entry] : Entries()) {
        // A format may have no directory yet; iterating over a missing one would throw while the
        // test list is being built.
        if (!std::filesystem::is_directory(root / format)) continue;
        for (const auto& f : std::filesystem::directory_iterator(root / format))
            if (f.is_regular_file()) files.push_back({format, f.path()});
    }
    // Directory iteration has no defined order, so sorting by path keeps the order of the tests
    // stable between runs and machines.
    std::sort(files.begin(), files.end(),
              [](const CorpusFile& a, const CorpusFile& b) { return a.file < b.file; });
    return files;
}

std::string TestName(const testing::TestParamInfo<CorpusFile>& info) {
    // The stem drops the extension: in save_file, "deep-1.json" becomes save_file_deep_1. Two
    // files of one format that differ just in extension or punctuation would collide, and
    // GoogleTest rejects duplicate names.
    std::string name = info.param.format + "_" + info.param.file.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusReplay, IsRefusedOrPlayedWithoutFault) {
    // Checked first so that an unreadable file is reported as such and not judged as an input.
    ASSERT_TRUE(std::ifstream(GetParam().file)) << GetParam().file << " cannot be read";
    const std::string bytes = FileText(GetParam().file);
    EXPECT_NO_THROW(Entries().at(GetParam().format)(bytes));
}

INSTANTIATE_TEST_SUITE_P(Regressions, CorpusReplay, testing::ValuesIn(RegressionCorpus()), TestName);

}  // namespace
