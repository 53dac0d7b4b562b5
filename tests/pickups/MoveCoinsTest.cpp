/*
 * Checks an object that waits, walks to its target in steps of at most one unit, and then pays its
 * money to the player and disappears. Arrival and payment are separate moments, so the tests look
 * at the position first and at the money a little later.
 */
#include <gtest/gtest.h>

#include <climits>

#include "hazards/HazardScene.hpp"
#include "pickups/MoveCoins.hpp"

namespace {

using MoveCoinsTest = HazardScene;

TEST_F(MoveCoinsTest, WalksOneUnitAStepAndCreditsItsMoneyAtTheNextCheck) {
    Load(R"(, {"name": "Walker", "components": [{"type": "MoveCoins", "targetPos": [2.5, 0]}]})");
    h.Get<MoveCoins>("Walker").SetMoneyToAdd(5);
    h.Get<MoveCoins>("Walker").SetStartWaitTime(0.2f);
    // Looks the walker up anew at each call, so it may be used only while the walker exists.
    auto x = [&] { return h.Get("Walker").transform().Position().x; };
    h.Seconds(0.15f);
    EXPECT_EQ(x(), 0.0f) << "still waiting to start";
    // Steps a tenth of a second apart from 0.2 s on; looked at between them.
    h.Seconds(0.13f);
    EXPECT_EQ(x(), 1.0f);
    h.Seconds(0.12f);
    EXPECT_EQ(x(), 2.0f);
    h.Seconds(0.1f);
    // From 2 a full step would reach 3, so the last one is cut to half a unit.
    EXPECT_EQ(x(), 2.5f) << "the last step lands on the point";
    EXPECT_EQ(Player().CurrentMoney(), 0);
    h.Seconds(0.15f);
    EXPECT_EQ(h.Find("Walker"), nullptr);
    EXPECT_EQ(Player().CurrentMoney(), 5);
    EXPECT_EQ(MoneyLabel(), "5");
    EXPECT_EQ(Player().TotalGold(), 0) << "the walk does not count towards the lifetime gold";
}

TEST_F(MoveCoinsTest, MoneyAtTheLimitStaysThere) {
    // The target is the starting point, so no walking comes before the payment.
    Load(R"(, {"name": "Walker", "components": [{"type": "MoveCoins", "targetPos": [0, 0]}]})");
    // Adding 5 to INT_MAX - 2 would overflow an int; the sum must stop at INT_MAX.
    Player().SetCurrentMoney(INT_MAX - 2);
    h.Get<MoveCoins>("Walker").SetMoneyToAdd(5);
    h.Seconds(0.2f);
    ASSERT_EQ(h.Find("Walker"), nullptr);
    EXPECT_EQ(Player().CurrentMoney(), INT_MAX);
}

}  // namespace
