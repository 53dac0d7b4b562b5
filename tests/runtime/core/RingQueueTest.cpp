/*
 * Runs the ring queue beside a std::deque through random pushes and pops, comparing front and size
 * in each round, then draining both. A separate test checks that a popped slot drops its shared
 * pointer.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "runtime/core/RandomStream.hpp"
#include "runtime/core/RingQueue.hpp"

namespace {

// Against a std::deque fed the same: the order is kept across wrapping round and growing, and
// a slot still queued is never written over.
struct QueueCase {
    const char* what;
    size_t reserved;
    int pushesPerPop;  // more than one: the queue grows while it wraps round
};

class RingQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(RingQueueTest, HandsBackInTheOrderQueued) {
    rt::RingQueue<std::shared_ptr<int>> queue;
    queue.Reserve(GetParam().reserved);
    std::deque<int> expected;
    rt::RandomStream draws(7);
    int next = 0;
    for (int round = 0; round < 400; ++round) {
        // Both ends can be drawn, against one pop a round: with pushesPerPop 1 that is 0 to 2
        // pushes, one on average; with 2 it is 0 to 3, so the queue gains about half an element a
        // round.
        const int pushes = draws.Between(0, GetParam().pushesPerPop + 1);
        for (int i = 0; i < pushes; ++i) {
            queue.PushBack(std::make_shared<int>(next));
            expected.push_back(next++);
        }
        if (!expected.empty()) {
            // The numbers queued are all different, so a slot overwritten or handed back out of
            // turn shows up as a wrong value.
            ASSERT_EQ(*queue.Front(), expected.front()) << "round " << round;
            queue.PopFront();
            expected.pop_front();
        }
        ASSERT_EQ(queue.Size(), expected.size());
    }
    for (; !expected.empty(); expected.pop_front()) {
        ASSERT_EQ(*queue.Front(), expected.front());
        queue.PopFront();
    }
    EXPECT_TRUE(queue.Empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RingQueueTest,
                         ::testing::Values(QueueCase{"WrapsRoundItsRoom", 5, 1},
                                           QueueCase{"GrowsWhileWrappedRound", 3, 2},
                                           QueueCase{"StartsWithNoRoom", 0, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(RingQueue, LetsGoOfWhatItHandsBack) {
    rt::RingQueue<std::shared_ptr<int>> queue;
    auto held = std::make_shared<int>(1);
    queue.PushBack(held);
    queue.PopFront();
    // The count was 2 while queued; a slot merely skipped over would hold it there.
    EXPECT_EQ(held.use_count(), 1) << "the slot keeps no copy once taken";
}

}  // namespace
