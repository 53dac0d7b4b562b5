#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "progress/WholeFile.hpp"
#include "runtime/core/Log.hpp"

// Puts the save file on disk on a thread of its own, so that no frame waits for the disk: the main
// thread hands over the finished text, and the writer replaces the file with it atomically
// (WholeFile::WriteAtomically: temporary file, flushed to the disk, renamed over the old one).
//
// Only the newest text matters: one handed over while another still waits replaces the waiting
// one, and carries it: each text handed over gets the outcome of the write that carries it, so the
// log tells of every save once, whichever write took it to the disk. A write that fails leaves the
// old file whole, and the next save writes the whole newest state again. What the writes have to
// say goes to the log on the main thread (the log is not made for other threads): Report passes it
// on, Flush waits for every write handed over and then reports.
//
// The thread runs only while there is something to write, so that a process that forks (a test of
// a dying game) has no writer thread at the fork. Without threads (the browser build), or when no
// thread can be started, the text is written where it is handed over.
class SaveWriter {
  public:
    struct Job {
        std::filesystem::path target;
        std::string text;
        // Runs on the writer between writing the temporary file and putting it in place (tests).
        WholeFile::AfterTemporaryWritten afterTemporaryWritten;
    };

    SaveWriter() = default;
    // Waits for the writes handed over; what they have to say is no longer reported.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `job`, superseding one that still waits.
    void Write(Job job);
    // With true, the next write first copies the file it replaces to "<file>.bad", and says so in
    // the log; a copy that fails stops that write, and the one after tries again.
    void KeepOldFileBeforeNextWrite(bool keep);
    // Waits until every write handed over has finished, then reports.
    void Flush();
    // Writes to the log, in order, what the finished writes have to say. Main thread only.
    void Report();

  private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasThreads = false;
#else
    static constexpr bool kHasThreads = true;
#endif

    // A job waiting, and how many texts handed over it carries (itself and those it replaced).
    struct Queued {
        Job job;
        int texts;
    };
    // What one write has to say: that the old file was kept, then its outcome, told once for every
    // text it carries.
    struct Told {
        std::vector<rt::LogLine> kept;
        std::vector<rt::LogLine> outcome;
    };

    void WriteInPlace();
    void WriteQueued();
    // Writes one job. Clears `keepOldFile` once the old file is copied.
    static Told Put(const Job& job, bool& keepOldFile);
    void JoinFinishedThread();

    std::mutex mutex_;
    std::condition_variable idle_;
    std::optional<Queued> queued_;
    bool writing_ = false;
    bool keepOldFile_ = false;
    std::vector<rt::LogLine> unreported_;
    // Set with lines in unreported_: Report, called every frame, looks at this alone.
    std::atomic<bool> anyUnreported_{false};
    std::thread thread_;  // touched by the main thread only
};
