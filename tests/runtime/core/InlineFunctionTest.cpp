/*
 * Checks that rt::InlineFunction owns its callable: captures move along with it and are released
 * when it is replaced or emptied. A weak_ptr watches a captured shared_ptr, so its count tells how
 * many copies of the capture are alive.
 */
#include "runtime/core/InlineFunction.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using Function = rt::InlineFunction<int(int), 48>;

// The captures live inside the function: moved along with it, destroyed exactly once, when the
// last function holding them is emptied, replaced or destroyed.
TEST(InlineFunctionTest, CapturesMoveWithTheFunctionAndAreDestroyedOnce) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    Function f = [held = std::move(held)](int x) { return *held + x; };
    EXPECT_EQ(f(1), 8);
    Function g = std::move(f);
    EXPECT_FALSE(f) << "a function moved from is empty";
    EXPECT_EQ(g(2), 9);
    // One owner means that the move left no second copy behind in f.
    EXPECT_EQ(watch.use_count(), 1);
    Function h;
    h = std::move(g);
    EXPECT_EQ(watch.use_count(), 1);
    EXPECT_EQ(h(3), 10);
    h = [](int x) { return -x; };
    EXPECT_TRUE(watch.expired()) << "replacing the callable destroys the old one";
    EXPECT_EQ(h(3), -3);

    auto again = std::make_shared<int>(1);
    watch = again;
    {
        // Emptied inside its scope, so the release is seen before the destructor could cause it.
        Function scoped = [again = std::move(again)](int) { return *again; };
        scoped = nullptr;
        EXPECT_FALSE(scoped);
        EXPECT_TRUE(watch.expired());
    }
}

TEST(InlineFunctionTest, ACallableMayChangeItsOwnState) {
    // The counter lives in the stored callable, so calls must run on that object and not on a
    // fresh copy: the second call gives 2.
    rt::InlineFunction<int(), 16> counter = [n = 0]() mutable { return ++n; };
    counter();
    EXPECT_EQ(counter(), 2);
}

}  // namespace
