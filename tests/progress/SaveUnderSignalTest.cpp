#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "progress/ProgressFixture.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/WholeFile.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/platform/QuitSignals.hpp"

namespace {

// The temporary files of saves of `target` beside it, whichever process wrote them.
std::vector<std::filesystem::path> TemporaryFiles(const std::filesystem::path& target) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = target.filename().string() + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// The money a save holds, read back from its text.
int SavedMoney(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in)["intSaveData"]["list"][0]["Value"].get<int>();
}

// Ctrl-C or SIGTERM while the save file is being written: the signal waits for the save, which
// the quit then repeats; only a second signal cuts the save short, and then the atomic replace
// leaves the previous save whole.
class SaveUnderSignalTest : public ProgressFixture {
  protected:
    void SetUp() override {
        Launch();
        rt::QuitSignals::Install();
    }
    void TearDown() override { rt::QuitSignals::Uninstall(); }

    // Raises SIGTERM once the new text is on disk beside the old save, before it replaces it.
    static void SignalMidSave() {
        SaveLoadService::SetAfterTemporaryFileWritten([](const std::filesystem::path&) {
            SaveLoadService::SetAfterTemporaryFileWritten({});
            std::raise(SIGTERM);
        });
    }
};

TEST_F(SaveUnderSignalTest, ASignalDuringASaveLetsItFinishAndTheQuitSavesAgain) {
    Player().SetCurrentMoney(7);
    SignalMidSave();
    SaveLoadService::SaveGame();
    EXPECT_EQ(SavedMoney(SaveFile()), 7);
    EXPECT_EQ(log.Count("Game was saved!"), 1);
    EXPECT_FALSE(rt::Application::IsQuitting()) << "the signal is passed on at the next frame";

    Player().SetCurrentMoney(8);
    rt::QuitSignals::Poll();
    EXPECT_TRUE(rt::Application::IsQuitting());
    EXPECT_EQ(log.Count("Quat"), 1);
    EXPECT_EQ(log.Count("Game was saved!"), 2);
    EXPECT_EQ(SavedMoney(SaveFile()), 8);
}

TEST_F(SaveUnderSignalTest, ASecondSignalDuringASaveEndsTheProcessAndLeavesThePreviousSaveWhole) {
    Player().SetCurrentMoney(5);
    SaveLoadService::SaveGame();
    const std::string previous = ReadSave();
    Player().SetCurrentMoney(9);
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);  // the first signal, not yet passed on
            SignalMidSave();
            SaveLoadService::SaveGame();
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(ReadSave(), previous);
    const std::vector<std::filesystem::path> leftBehind = TemporaryFiles(SaveFile());
    ASSERT_EQ(leftBehind.size(), 1u) << "the process died mid-save";
    EXPECT_EQ(SavedMoney(leftBehind.front()), 9);

    SaveLoadService::SaveGame();
    EXPECT_EQ(SavedMoney(SaveFile()), 9);
    EXPECT_TRUE(TemporaryFiles(SaveFile()).empty())
        << "the next save clears what the dead process left behind";
}

}  // namespace
