/*
 * Checks when coroutines started on a behaviour run, wait, nest, stop and die with their owner.
 * One behaviour supplies the routines and records their progress in counters and lists, and the
 * tests step a harness frame by frame with a chosen frame length and compare those records. A
 * routine already runs up to its first wait inside StartRoutine, so some entries exist before any
 * frame has passed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "runtime/core/Time.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// Counts what its routines do, so tests can see when they ran.
class Ticker : public rt::Behaviour {
  public:
    // Never returns by itself: it ends when stopped, or when its object is deactivated or
    // destroyed.
    rt::Routine CountGameSeconds(float wait) {
        for (;;) {
            co_await rt::WaitSeconds(wait);
            ++gameTicks;
        }
    }
    rt::Routine CountRealSeconds(float wait) {
        for (;;) {
            co_await rt::WaitRealtime(wait);
            ++realTicks;
        }
    }
    rt::Routine Inner() {
        steps.push_back("inner begins");
        co_await rt::NextFrame();
        steps.push_back("inner ends");
    }
    rt::Routine Outer() {
        steps.push_back("outer begins");
        co_await Inner();
        steps.push_back("outer resumes");
    }
    // StartRoutine returns its handle after running this to the first wait, so the test can set
    // self only then. The wait before StopRoutine is what makes self valid by the time it is used.
    // The stop does not cut the body short at once; the next co_await is where it ends.
    rt::Routine StopsItself() {
        co_await rt::NextFrame();
        steps.push_back("before");
        StopRoutine(self);
        co_await rt::NextFrame();
        steps.push_back("after stop");
    }
    // Holds a pattern of its own in its frame (N values), checked and logged at every resume.
    template <std::size_t N>
    rt::Routine Keep(int tag) {
        // Lives across the co_await, so it is part of the coroutine's own frame, and N sets how
        // large that frame is.
        std::array<int, N> mine{};
        // Tag 2 with N 300 holds 2000 to 2299, so values of two different tags never match.
        for (std::size_t i = 0; i < N; ++i)
            mine[i] = tag * 1000 + static_cast<int>(i);
        for (;;) {
            for (std::size_t i = 0; i < N; ++i)
                if (mine[i] != tag * 1000 + static_cast<int>(i)) intact = false;
            resumed.push_back(tag);
            co_await rt::NextFrame();
        }
    }
    int gameTicks = 0;
    int realTicks = 0;
    // Stays false once a check has failed, so one look at the end covers the earlier resumes.
    bool intact = true;
    std::vector<int> resumed;
    std::vector<std::string> steps;
    rt::RoutineHandle self;
};

// Each test gets an engine of its own through the harness member.
class RoutineTest : public ::testing::Test {
  protected:
    Ticker& MakeTicker() { return h.engine().CreateObject("T").AddComponent<Ticker>(); }
    rt::Harness h;
};

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
    Ticker& t = MakeTicker();
    t.StartRoutine(t.CountGameSeconds(0.5f));
    t.StartRoutine(t.CountRealSeconds(0.5f));
    h.clock().Set(0.1f);
    // Eleven frames of 0.1 s make 1.1 s: the 0.5 s waits end near 0.5 and 1.0, with a frame to
    // spare for rounding.
    h.Frames(11);
    EXPECT_EQ(t.gameTicks, 2);
    EXPECT_EQ(t.realTicks, 2);

    rt::Time::SetTimeScale(0.0f);
    // Real time reaches 2.1 s, which adds the ticks near 1.5 and 2.0, while game time stands
    // still.
    h.Frames(10);
    EXPECT_EQ(t.gameTicks, 2);
    EXPECT_EQ(t.realTicks, 4);
}

TEST_F(RoutineTest, StartRunsAtOnceToTheFirstWaitAndNestedRoutineRunsToItsEnd) {
    Ticker& t = MakeTicker();
    t.StartRoutine(t.Outer());
    // No frame has run yet: both lines were written inside StartRoutine.
    EXPECT_EQ(t.steps, (std::vector<std::string>{"outer begins", "inner begins"}));
    h.Frame();
    EXPECT_EQ(t.steps,
              (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes"}));
    // The outer routine has run off its end too, in the same frame in which the inner one
    // finished.
    EXPECT_EQ(t.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppedRoutinesDoNotResume) {
    Ticker& t = MakeTicker();
    const rt::RoutineHandle handle = t.StartRoutine(t.CountGameSeconds(0.1f));
    h.clock().Set(0.1f);
    h.Frames(3);
    // The count at the moment of stopping; five more frames must not change it.
    const int ticks = t.gameTicks;
    EXPECT_GT(ticks, 0);
    t.StopRoutine(handle);
    EXPECT_FALSE(t.IsRoutineRunning(handle));
    h.Frames(5);
    EXPECT_EQ(t.gameTicks, ticks);

    t.self = t.StartRoutine(t.StopsItself());
    // The first frame logs "before" and stops the routine; the other two would show "after stop"
    // if it still resumed.
    h.Frames(3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"before"}))
        << "a routine stopping itself ends at its next wait";
    EXPECT_FALSE(t.IsRoutineRunning(t.self));
}

TEST_F(RoutineTest, RoutinesStartedWhereOthersEndedRunInOrderWithMemoryOfTheirOwn) {
    Ticker& t = MakeTicker();
    Ticker& other = MakeTicker();
    const rt::RoutineHandle first = t.StartRoutine(t.Keep<4>(1));
    t.StartRoutine(t.Keep<300>(2));
    other.StartRoutine(other.Keep<300>(7));
    t.StartRoutine(t.Keep<4>(3));
    const rt::RoutineHandle last = t.StartRoutine(t.Keep<300>(4));
    // Each routine logged its tag once while starting. Clearing leaves just what the coming frame
    // adds; the other ticker's list is kept on purpose for the count at the end.
    t.resumed.clear();
    h.Frame();
    EXPECT_EQ(t.resumed, (std::vector<int>{1, 2, 3, 4}));

    // The first and the last end; new ones take their memory and join at the end.
    t.StopRoutine(first);
    t.StopRoutine(last);
    h.Frame();
    t.StartRoutine(t.Keep<300>(5));
    t.StartRoutine(t.Keep<4>(6));
    t.resumed.clear();
    // Two frames, to show that the order of the newcomers holds from one frame to the next.
    h.Frames(2);
    EXPECT_EQ(t.resumed, (std::vector<int>{2, 3, 5, 6, 2, 3, 5, 6}));
    EXPECT_EQ(t.RunningRoutineCount(), 4);
    EXPECT_TRUE(t.intact) << "a routine's frame was written by another";
    EXPECT_TRUE(other.intact);
    // One entry at the start, one for each of the two single frames and two for the last pair make
    // 5.
    EXPECT_EQ(other.resumed.size(), 5u) << "a routine of another behaviour runs on";
}

TEST_F(RoutineTest, RoutinesEndWithTheirBehaviourOrWhenItsObjectIsDeactivated) {
    Ticker& t = MakeTicker();
    t.StartRoutine(t.CountRealSeconds(0.1f));
    h.clock().Set(0.1f);
    h.Frames(2);
    t.gameObject().SetActive(false);
    // Gone at once, without waiting for a frame.
    EXPECT_EQ(t.RunningRoutineCount(), 0);
    t.gameObject().SetActive(true);
    h.Frames(3);
    EXPECT_EQ(t.RunningRoutineCount(), 0) << "reactivating does not bring routines back";

    t.StartRoutine(t.CountRealSeconds(0.1f));
    // The reference turns false when its target is destroyed, so it can be asked after the object
    // is gone, which t cannot.
    rt::Ref<Ticker> ref = &t;
    h.engine().Destroy(&t.gameObject());
    h.Frames(3);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

TEST(RoutineTimingTest, AWaitEndsInTheFrameThatReachesItDespiteFloatFrameLengths) {
    rt::Harness h;
    Ticker& t = h.engine().CreateObject("T").AddComponent<Ticker>();
    t.StartRoutine(t.CountGameSeconds(0.1f));
    t.StartRoutine(t.CountRealSeconds(0.1f));
    h.clock().Set(0.02f);  // five of these sum to a little less than 0.1 in floating point
    // The wait has to end in the fifth frame; comparing the bare sum with 0.1 would put it off to
    // the sixth.
    h.Frames(5);
    EXPECT_EQ(t.gameTicks, 1);
    EXPECT_EQ(t.realTicks, 1);
}

}  // namespace
