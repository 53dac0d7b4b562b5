#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TestFiles.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/platform/UserDataFolder.hpp"

namespace {

namespace fs = std::filesystem;

// A data home with an old save folder ("Old/Old") holding a save and a note of its own.
class UserDataFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        home = FreshTestDirectory();
        old = home / "Old" / "Old";
        fs::create_directories(old);
        std::ofstream(old / "game.save", std::ios::binary) << kSave;
        std::ofstream(old / "notes.txt", std::ios::binary) << "kept";
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path Prepare() { return rt::UserDataFolder::Prepare(home, "new", "Old/Old"); }
    // Whether a line of the log at `level` says `part`.
    bool Logged(rt::LogLevel level, const std::string& part) const {
        for (const rt::LogLine& line : log.Lines())
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    static constexpr const char* kSave = "{\"currentMoney\": 120}\n";
    fs::path home;
    fs::path old;
    rt::LogCapture log;
};

TEST_F(UserDataFolderTest, TheOldFolderIsCopiedOnceAndLeftAsItWas) {
    EXPECT_EQ(Prepare(), home / "new");
    EXPECT_EQ(FileText(home / "new" / "game.save"), kSave);
    EXPECT_EQ(FileText(home / "new" / "notes.txt"), "kept");
    EXPECT_EQ(FileText(old / "game.save"), kSave) << "the old save stays";
    EXPECT_TRUE(Logged(rt::LogLevel::Information, old.string())) << "the log says where it came from";
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 2)
        << "no scratch folder left";

    // The player deletes the save in the new folder: the old one is not brought back.
    fs::remove(home / "new" / "game.save");
    EXPECT_EQ(Prepare(), home / "new");
    EXPECT_FALSE(fs::exists(home / "new" / "game.save"));
}

TEST_F(UserDataFolderTest, WithoutAnOldFolderANewOneIsMade) {
    fs::remove_all(home / "Old");
    EXPECT_EQ(Prepare(), home / "new");
    EXPECT_TRUE(fs::is_directory(home / "new"));
    EXPECT_TRUE(log.Lines().empty());
}

// A move that cannot be finished leaves no half-copied folder and plays from the old one.
TEST_F(UserDataFolderTest, AMoveThatFailsKeepsUsingTheOldFolder) {
    std::ofstream(home / "new") << "a file where the folder would go";
    EXPECT_EQ(Prepare(), old);
    EXPECT_TRUE(Logged(rt::LogLevel::Warning, "could not be moved"));
    EXPECT_EQ(FileText(home / "new"), "a file where the folder would go");
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 2)
        << "no scratch folder left";
}

// The XDG data home where it is an absolute path, else the one below the home folder.
TEST(UserDataHomeTest, FollowsXdgDataHomeWhenItIsAbsolute) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const fs::path home = std::getenv("HOME");
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(rt::UserDataFolder::DataHome(), fs::path("/somewhere/data"));
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(rt::UserDataFolder::DataHome(), home / ".local" / "share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(rt::UserDataFolder::DataHome(), home / ".local" / "share");
    if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
}

}  // namespace
