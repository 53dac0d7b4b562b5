#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SessionFixture.hpp"
#include "runtime/platform/FolderLock.hpp"

namespace {

// A second game started on a data folder another game plays on says so and stops before it loads
// or saves anything; once the other game is gone, the folder is free again.
class DataFolderLockTest : public SessionFixture {
  protected:
    // Another process holding the folder's lock as a running game does, until Release.
    void LockFromAnotherProcess() {
        const std::string lockFile = (DataDir() / rt::FolderLock::kFileName).string();
        ASSERT_EQ(::pipe(ready_), 0);
        ASSERT_EQ(::pipe(release_), 0);
        other_ = ::fork();
        ASSERT_GE(other_, 0);
        if (other_ == 0) {
            // Only calls that are safe in a child of a process with threads.
            const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(ready_[1], &held, 1) != 1) ::_exit(2);
            char ignored;
            if (::read(release_[0], &ignored, 1) < 0) ::_exit(2);
            ::_exit(0);
        }
        char held = 0;
        ASSERT_EQ(::read(ready_[0], &held, 1), 1);
        ASSERT_EQ(held, 'y');
    }
    void Release() {
        if (other_ <= 0) return;
        const char go = 'g';
        EXPECT_EQ(::write(release_[1], &go, 1), 1);
        int status = 0;
        EXPECT_EQ(::waitpid(other_, &status, 0), other_);
        other_ = 0;
        for (int fd : {ready_[0], ready_[1], release_[0], release_[1]})
            ::close(fd);
    }
    void TearDown() override {
        Release();
        SessionFixture::TearDown();
    }

    pid_t other_ = 0;
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
};

TEST_F(DataFolderLockTest, ASecondGameOnTheFolderSaysSoAndStopsWithoutSaving) {
    // Spaced as the game never writes it: a game that loaded and saved it would close it up.
    const std::string other = std::string(" ") + kNewGameSave;
    WriteSave(other);
    LockFromAnotherProcess();
    Options options = HeadlessRun();
    options.frames = 30;
    testing::internal::CaptureStderr();
    const int code = GameApp(options).Run();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("Another Skorrwind is playing with the save in " + DataDir().string()),
              std::string::npos)
        << said;
    EXPECT_EQ(ReadSave(), other) << "the other game's save is left alone";

    Release();
    EXPECT_EQ(GameApp(options).Run(), 0) << "the folder is free once the other game is gone";
    EXPECT_EQ(ReadSave(), kNewGameSave);
}

TEST(FolderLockTest, IsHeldUntilReleasedAndRefusedMeanwhile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skorrwind-lock-test";
    std::filesystem::create_directories(folder);
    std::string whyNot;
    std::optional<rt::FolderLock> first;
    ASSERT_EQ(rt::FolderLock::Take(folder, first, whyNot), rt::FolderLock::Outcome::Taken) << whyNot;
    std::optional<rt::FolderLock> second;
    EXPECT_EQ(rt::FolderLock::Take(folder, second, whyNot), rt::FolderLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(second);
    first.reset();
    EXPECT_EQ(rt::FolderLock::Take(folder, second, whyNot), rt::FolderLock::Outcome::Taken) << whyNot;
    std::optional<rt::FolderLock> none;
    EXPECT_EQ(rt::FolderLock::Take(folder / "missing", none, whyNot), rt::FolderLock::Outcome::Unavailable);
    EXPECT_NE(whyNot.find("skorrwind.lock"), std::string::npos) << whyNot;
    std::filesystem::remove_all(folder);
}

}  // namespace
