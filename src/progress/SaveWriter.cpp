/*
 * Hands save jobs from the main thread to a short-lived writer thread through a single slot, and
 * brings log lines back the other way. Write fills the slot and starts the thread when none is at
 * work; WriteQueued empties it, calling Put with the mutex released, until no job is left. Flush
 * and the destructor wait for that moment and join, and Report takes the collected lines to the
 * log. The mutex guards the slot, the plain flags and the lines.
 */
#include "progress/SaveWriter.hpp"

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "progress/FailureLog.hpp"

namespace {

constexpr const char* kKeptSuffix = ".bad";

// Copied rather than moved, so that the old file stays in place should the write itself fail. A
// copy that fails stops the write: better no save than the only copy of the progress lost.
std::optional<rt::LogLine> KeepOldFile(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    std::filesystem::path kept = path;
    kept += kKeptSuffix;
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
    return rt::LogLine{rt::LogLevel::Warning, "The save file could not be loaded in full; it is kept as " +
                                                  kept.string() + " before it is replaced."};
}

void AddFailure(std::vector<rt::LogLine>& lines, const std::exception& failure) {
    lines.push_back({rt::LogLevel::Error, FailureLog::StackTrace(failure)});
    lines.push_back({rt::LogLevel::Error, "File was not saved!"});
}

}  // namespace

SaveWriter::~SaveWriter() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !writing_; });
    lock.unlock();
    JoinFinishedThread();
}

void SaveWriter::Write(Job job) {
    {
        std::lock_guard lock(mutex_);
        // If one text waits and a second arrives, the count becomes 2, and the single write that
        // follows logs its outcome twice.
        const int carried = queued_ ? queued_->texts : 0;
        queued_ = Queued{std::move(job), carried + 1};
        // A thread at work takes the queued job when it is done with its own.
        if (writing_) return;
        // Set before the thread exists, so that a Flush called right after Write waits even if the
        // thread has not begun to run.
        writing_ = true;
    }
    if (!kHasThreads) return WriteInPlace();
    // The previous thread has left its loop but may still be joinable, and assigning to a joinable
    // std::thread ends the program.
    JoinFinishedThread();
    try {
        thread_ = std::thread(&SaveWriter::WriteQueued, this);
    } catch (const std::system_error&) {
        // The job still sits in the slot and writing_ is still true, so the same loop can run here
        // instead.
        WriteInPlace();
    }
}

void SaveWriter::WriteInPlace() {
    WriteQueued();
    Report();
}

void SaveWriter::KeepOldFileBeforeNextWrite(bool keep) {
    std::lock_guard lock(mutex_);
    keepOldFile_ = keep;
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !writing_; });
    lock.unlock();
    JoinFinishedThread();
    Report();
}

void SaveWriter::Report() {
    if (!anyUnreported_.load(std::memory_order_acquire)) return;
    std::vector<rt::LogLine> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(unreported_);
        anyUnreported_.store(false, std::memory_order_relaxed);
    }
    for (const rt::LogLine& line : lines)
        rt::Log::Write(line.level, line.text);
}

void SaveWriter::WriteQueued() {
    std::unique_lock lock(mutex_);
    while (queued_) {
        const Queued queued = std::move(*queued_);
        // Moving the value out leaves the optional engaged; without the reset the loop would take
        // the emptied job again.
        queued_.reset();
        bool keepOldFile = keepOldFile_;
        lock.unlock();
        const Told told = Put(queued.job, keepOldFile);
        lock.lock();
        keepOldFile_ = keepOldFile_ && keepOldFile;
        unreported_.insert(unreported_.end(), told.kept.begin(), told.kept.end());
        for (int text = 0; text < queued.texts; ++text)
            unreported_.insert(unreported_.end(), told.outcome.begin(), told.outcome.end());
        anyUnreported_.store(true, std::memory_order_release);
    }
    // Cleared under the same lock that saw the slot empty. A job from Write therefore either
    // arrives earlier and is taken by the loop, or finds writing_ false and starts a new thread;
    // none is stranded in between.
    writing_ = false;
    idle_.notify_all();
}

SaveWriter::Told SaveWriter::Put(const Job& job, bool& keepOldFile) {
    Told told;
    try {
        if (keepOldFile) {
            if (auto kept = KeepOldFile(job.target)) told.kept.push_back(std::move(*kept));
            // Cleared before the write, so if WriteAtomically then throws, the copy already made
            // counts and is not repeated.
            keepOldFile = false;
        }
        WholeFile::WriteAtomically(job.target, job.text, job.afterTemporaryWritten);
        told.outcome.push_back({rt::LogLevel::Information, "Game was saved!"});
    } catch (const std::exception& failure) {
        AddFailure(told.outcome, failure);
    } catch (...) {
        AddFailure(told.outcome, std::runtime_error("A failure of an unknown kind."));
    }
    return told;
}

void SaveWriter::JoinFinishedThread() {
    if (thread_.joinable()) thread_.join();
}
