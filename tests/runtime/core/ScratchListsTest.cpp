/*
 * Checks that reserving room for nested scratch lists leaves a leased list's storage alone,
 * reports whether all could be served, and reaches the free levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/ScratchLists.hpp"

namespace {

TEST(ScratchListsTest, RoomMadeDuringAWalkLeavesTheListsLentOutWhereTheyAre) {
    rt::ScratchLists<int> lists;
    const rt::ScratchLists<int>::Lease outer(lists);
    outer->assign({1, 2, 3});
    const int* held = outer->data();
    EXPECT_FALSE(lists.ReserveLevels(3, 1000)) << "a list was lent out: the caller must ask again";
    // Had the reserve reallocated this list, a caller's pointers into it would dangle.
    EXPECT_EQ(outer->data(), held);
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    const rt::ScratchLists<int>::Lease inner(lists);
    EXPECT_GE(inner->capacity(), 1000u) << "the levels below the walk got their capacity";
    EXPECT_NE(inner->data(), outer->data());
}

TEST(ScratchListsTest, RoomMadeBetweenWalksReachesEveryLevel) {
    rt::ScratchLists<int> lists;
    EXPECT_TRUE(lists.ReserveLevels(2, 500));
    const rt::ScratchLists<int>::Lease first(lists);
    // Taken while the first lease lives, so it must come from the second level.
    const rt::ScratchLists<int>::Lease second(lists);
    EXPECT_GE(first->capacity(), 500u);
    EXPECT_GE(second->capacity(), 500u);
    EXPECT_TRUE(first->empty());
}

}  // namespace
