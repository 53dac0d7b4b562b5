/*
 * Drives a SaveWriter, which replaces a save file on its own thread, through real files in a fresh
 * directory. Each test hands over jobs made of a target path, a text and an optional hook that
 * runs once the new text is in its temporary file but has not yet replaced the target. Hooks that
 * block on a latch or throw fix the moment at which later jobs arrive or a write fails. Flush then
 * waits for the writer, after which the tests compare the file, the notes and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestFiles.hpp"
#include "progress/SaveWriter.hpp"
#include "progress/WholeFile.hpp"
#include "runtime/core/Log.hpp"

namespace {

// A save file holding "old" in a fresh directory, and the writer that replaces it.
class SaveWriterTest : public testing::Test {
  protected:
    // The temporary stream closes at the end of this statement, so "old" is on disk before a test
    // hands over its first job.
    SaveWriterTest() { std::ofstream(target_, std::ios::binary) << "old"; }
    ~SaveWriterTest() override { std::filesystem::remove_all(directory_); }

    SaveWriter::Job Job(std::string text, WholeFile::AfterTemporaryWritten hook = {}) const {
        return {target_, std::move(text), std::move(hook)};
    }
    // Notes, for each write, the new text beside the file and what the file held at that moment.
    WholeFile::AfterTemporaryWritten Noting() {
        return [this](const std::filesystem::path& temporary) {
            seen_.push_back(FileText(temporary) + " over " + FileText(target_));
        };
    }
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> texts;
        for (const rt::LogLine& line : log_.Lines())
            texts.push_back(line.text);
        return texts;
    }

    // Must stay declared before target_, which is built from it.
    const std::filesystem::path directory_ = FreshTestDirectory();
    const std::filesystem::path target_ = directory_ / "skorrwind.save";
    std::vector<std::string> seen_;  // written on the writer's thread, read after Flush
    rt::LogCapture log_;
};

TEST_F(SaveWriterTest, WhileOneTextIsWrittenTheNewestOfThoseHandedOverIsWrittenNextAndTheFileIsNeverPartial) {
    SaveWriter writer;
    std::latch started(1), release(1);
    writer.Write(Job("first", [&](const std::filesystem::path& temporary) {
        Noting()(temporary);
        started.count_down();
        release.wait();
    }));
    // Without this wait "second" could arrive before "first" is begun and take its place, and
    // "first over old" would never be noted.
    started.wait();
    for (const char* text : {"second", "third", "fourth"})
        writer.Write(Job(text, Noting()));
    release.count_down();
    writer.Flush();

    EXPECT_EQ(seen_, (std::vector<std::string>{"first over old", "fourth over first"}))
        << "each new text is whole beside the whole old file until it replaces it";
    EXPECT_EQ(FileText(target_), "fourth");
    EXPECT_FALSE(std::filesystem::exists(WholeFile::TemporaryPath(target_)));
    // One line for "first" and three for "fourth", which also answers for "second" and "third": 1
    // + 3 = 4.
    EXPECT_EQ(LogTexts(), std::vector<std::string>(4, "Game was saved!"))
        << "the texts replaced while waiting are told of with the one that carried them";
}

TEST_F(SaveWriterTest, AFailedWriteLeavesTheOldFileAndIsLoggedOnTheMainThreadAndTheNextWriteGoesThrough) {
    SaveWriter writer;
    writer.Write(Job("lost", [](const std::filesystem::path&) { throw std::runtime_error("power cut"); }));
    EXPECT_TRUE(log_.Lines().empty()) << "only the main thread logs, when it reports";
    writer.Flush();
    const std::vector<std::string> failed = LogTexts();
    ASSERT_EQ(failed.size(), 2u);
    // rfind from position 0 matches only at the start, so whatever follows "at " is left open.
    EXPECT_EQ(failed[0].rfind("std::runtime_error: power cut\n  at ", 0), 0u) << failed[0];
    EXPECT_EQ(failed[1], "File was not saved!");
    EXPECT_EQ(FileText(target_), "old");
    EXPECT_FALSE(std::filesystem::exists(WholeFile::TemporaryPath(target_)));

    writer.Write(Job("kept"));
    writer.Flush();
    EXPECT_EQ(LogTexts().back(), "Game was saved!");
    EXPECT_EQ(FileText(target_), "kept");
}

TEST_F(SaveWriterTest, ItsEndWaitsForTheTextBeingWrittenAndTheOneWaiting) {
    auto writer = std::make_unique<SaveWriter>();
    std::latch release(1);
    writer->Write(Job("first", [&](const std::filesystem::path&) { release.wait(); }));
    writer->Write(Job("newest"));
    // Releasing from another thread lets reset() start while "first" may still be held in its
    // hook.
    std::thread releaser([&] { release.count_down(); });
    writer.reset();
    releaser.join();
    EXPECT_EQ(FileText(target_), "newest");
}

TEST_F(SaveWriterTest, TheOldFileIsCopiedOnceBeforeTheFirstWriteThatIsAskedToKeepIt) {
    SaveWriter writer;
    const std::filesystem::path kept = directory_ / "skorrwind.save.bad";
    writer.KeepOldFileBeforeNextWrite(true);
    // A directory in the copy's place: the copy fails, and with it the write.
    std::filesystem::create_directory(kept);
    writer.Write(Job("first"));
    writer.Flush();
    EXPECT_EQ(FileText(target_), "old") << "no save rather than the old progress lost";
    EXPECT_EQ(LogTexts().back(), "File was not saved!");

    // The request to keep the old file is not repeated, so the copy checked below shows that the
    // failed attempt left it pending.
    std::filesystem::remove(kept);
    writer.Write(Job("second"));
    writer.Write(Job("third"));
    writer.Flush();
    // Had the copy been made again before a later write, it could hold "second" here.
    EXPECT_EQ(FileText(kept), "old");
    EXPECT_EQ(FileText(target_), "third");
}

}  // namespace
