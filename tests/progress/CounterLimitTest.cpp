/*
 * Drives money, gold, distance, deaths and destroyed objects to INT_MAX and checks that they stop
 * there. Each test first puts its counters at or just under the limit, then sets off the ordinary
 * event that adds to them (coins arriving, a run ending, a meteor hit) and reads them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "hazards/HazardScene.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"

namespace {

// The money and the lifetime counters at the largest whole number: every way the game adds to them
// keeps them there instead of wrapping round to a negative number.
class CounterLimitTest : public HazardScene {
  protected:
    void SetUp() override {
        Load(R"(,
  {"name": "Bubble", "tag": "shield", "position": [30, 0], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D"}]})");
        BeginRun();
        h.Frame();
    }
};

TEST_F(CounterLimitTest, CoinsArrivingAtTheLimitKeepMoneyAndGoldThere) {
    Player().SetCurrentMoney(INT_MAX);
    // One below the limit, so 3 coins would carry it past INT_MAX, while the money starts on the
    // limit itself.
    Player().SetTotalGold(INT_MAX - 1);
    Coins().AddCoins({0, 0, 0}, 3);
    h.Seconds(1.2f);
    EXPECT_EQ(Player().CurrentMoney(), INT_MAX);
    EXPECT_EQ(Player().TotalGold(), INT_MAX);
    EXPECT_EQ(MoneyLabel(), std::to_string(INT_MAX));
}

TEST_F(CounterLimitTest, ARunEndingAtTheLimitKeepsDistanceAndDeathsThere) {
    Player().SetTotalDistance(INT_MAX - 5);
    Player().SetDeaths(INT_MAX);
    // Set before the tank is emptied, because the run's end adds it: INT_MAX - 5 plus 12 would
    // pass the limit by 7.
    Manager().SetDistance(12.0f);
    Manager().SetCurrentFuel(0.0f);
    EXPECT_EQ(Player().TotalDistance(), INT_MAX);
    EXPECT_EQ(Player().Deaths(), INT_MAX);
    EXPECT_EQ(Player().HighestDistance(), 12);
}

TEST_F(CounterLimitTest, AHazardDestroyedAtTheLimitKeepsTheCountThere) {
    Player().SetDestroyedObjects(INT_MAX);
    rt::GameObject& meteor = rt::Prefab("meteor_small_1").Instantiate({0, 3, 0});
    meteor.GetComponent<MeteorBehaviour>()->OnMeteorCollision(&h.Get<rt::Collider2D>("Bubble"));
    h.Frame();
    EXPECT_EQ(Player().DestroyedObjects(), INT_MAX);
}

}  // namespace
