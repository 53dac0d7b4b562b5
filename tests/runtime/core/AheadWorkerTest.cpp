#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/core/AheadWorker.hpp"

namespace {

using Worker = rt::AheadWorker<int, std::thread::id>;

// With its one worker thread busy, the jobs queued behind are made by the caller, first queued
// first, and kept for their keys as the worker's results are; what is being made is not the
// caller's to make.
TEST(AheadWorkerTest, TheCallerMakesTheQueuedJobsInTurnAndTheirResultsWaitToBeTaken) {
    std::promise<void> started;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    Worker worker(1);
    worker.Request(0, [&] {
        started.set_value();
        released.wait();
        return std::this_thread::get_id();
    });
    started.get_future().wait();
    std::vector<int> made;
    for (const int key : {1, 2})
        worker.Request(key, [&made, key] {
            made.push_back(key);
            return std::this_thread::get_id();
        });

    EXPECT_TRUE(worker.Pending(1));
    ASSERT_TRUE(worker.MakeNextQueued());
    EXPECT_EQ(made, std::vector<int>{1});
    EXPECT_TRUE(worker.IsMade(1));
    EXPECT_FALSE(worker.Pending(1));
    EXPECT_TRUE(worker.Pending(2));
    ASSERT_TRUE(worker.MakeNextQueued());
    EXPECT_EQ(made, (std::vector<int>{1, 2}));
    EXPECT_FALSE(worker.MakeNextQueued()) << "the job being made on the worker is not queued";
    EXPECT_TRUE(worker.Pending(0));

    EXPECT_EQ(worker.Take(1), std::this_thread::get_id());
    EXPECT_EQ(worker.Take(2), std::this_thread::get_id());
    EXPECT_FALSE(worker.IsRequested(1));
    release.set_value();
    const std::optional<std::thread::id> first = worker.Take(0);
    ASSERT_TRUE(first);
    EXPECT_NE(*first, std::this_thread::get_id());
    EXPECT_EQ(worker.Requested(), 0);
}

}  // namespace
