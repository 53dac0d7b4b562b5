/*
 * Follows coins from a broken hazard to the money counter: they leave a pool, fly to the counter,
 * add one coin each on arrival with a sound, and go back to the pool. The fixture loads the scene
 * and runs one frame, and the tests release batches with AddCoins, let time pass and compare
 * money, total gold, the counter's text and the pool's size. The later tests end the run by
 * emptying the tank, after which coins in flight or released later must be credited at once and
 * only once.
 */
#include <gtest/gtest.h>

#include <string>

#include "hazards/HazardScene.hpp"
#include "run/CoinManager.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace {

class CoinManagerTest : public HazardScene {
  protected:
    void SetUp() override {
        Load();
        h.Frame();
    }
    int Money() { return Player().CurrentMoney(); }
    // The clip name picks out the coin players among the children of Sounds. Each one playing adds
    // 1, since the bool converts to 0 or 1.
    int CollectPlayersPlaying() {
        int n = 0;
        for (rt::Transform* child : h.Get("Sounds").transform().Children())
            if (auto* s = child->gameObject().GetComponent<rt::AudioSource>();
                s && s->clip.Name() == "coin_collect")
                n += s->IsPlaying();
        return n;
    }
};

TEST_F(CoinManagerTest, CoinsAreMadeInAdvanceWithASoundPlayerEachAtTheCounter) {
    EXPECT_EQ(Coins().CoinCount(), 10);
    EXPECT_EQ(Coins().IdleCoinCount(), 10);
    rt::Vec3 corners[4];
    h.Get<rt::RectTransform>("Canvas/Money").GetWorldCorners(corners);
    const rt::Vec3 target = Coins().TargetPosition();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the counter,
    // where the flights end.
    EXPECT_NEAR(target.x, (corners[0].x + corners[2].x) / 2, 1e-4f);
    EXPECT_NEAR(target.y, (corners[0].y + corners[2].y) / 2, 1e-4f);
    int players = 0;
    for (rt::Transform* child : h.Get("Sounds").transform().Children())
        if (auto* s = child->gameObject().GetComponent<rt::AudioSource>();
            s && s->clip.Name() == "coin_collect") {
            ++players;
            EXPECT_EQ(child->Position(), target);
        }
    EXPECT_EQ(players, 10);
}

TEST_F(CoinManagerTest, ABatchFliesToTheCounterAddingOneCoinAtEachArrival) {
    Coins().AddCoins({1, -2, 0}, 3);
    EXPECT_EQ(Coins().IdleCoinCount(), 7);
    int framesWithArrivals = 0;
    // Several coins may arrive in the same frame, so the loop does not expect three separate
    // arrivals. It checks label, gold and sound whenever the money changed, and the total after
    // the loop.
    for (int frame = 0; frame < 90; ++frame) {
        const int before = Money();
        h.Frame();
        if (Money() == before) continue;
        ++framesWithArrivals;
        EXPECT_EQ(Player().TotalGold(), Money());
        EXPECT_EQ(MoneyLabel(), std::to_string(Money())) << "the counter follows every arrival";
        EXPECT_GE(CollectPlayersPlaying(), 1) << "each arrival plays a collect sound";
    }
    EXPECT_GE(framesWithArrivals, 1);
    EXPECT_EQ(Money(), 3);
    EXPECT_EQ(Player().TotalGold(), 3);
    EXPECT_EQ(Coins().CoinsCollected(), 3);
    EXPECT_EQ(Coins().IdleCoinCount(), 10);
    EXPECT_EQ(Coins().CoinCount(), 10);
}

TEST_F(CoinManagerTest, ACoinEndsItsFlightOnTheCounter) {
    Coins().AddCoins({-2, -4, 0}, 1);
    h.Seconds(0.25f);
    rt::GameObject* flying = nullptr;
    // A pooled coin is active only while it flies, and a single one was released, so the active
    // child is that coin.
    for (rt::Transform* child : h.Get("Coins").transform().Children())
        if (child->gameObject().ActiveSelf()) flying = &child->gameObject();
    ASSERT_NE(flying, nullptr);
    const rt::Vec3 midway = flying->transform().Position();
    EXPECT_NE(midway, (rt::Vec3{-2, -4, 0}));
    EXPECT_NE(midway, Coins().TargetPosition());
    h.Seconds(1.0f);
    // An arrived coin is switched off and not destroyed, so the pointer stays usable and the
    // object still holds the position where its flight ended.
    EXPECT_FALSE(flying->ActiveSelf());
    const rt::Vec3 end = flying->transform().Position();
    EXPECT_NEAR(end.x, Coins().TargetPosition().x, 1e-4f);
    EXPECT_NEAR(end.y, Coins().TargetPosition().y, 1e-4f);
}

TEST_F(CoinManagerTest, ABatchLargerThanThePoolMakesFurtherCoins) {
    // Ten coins come from the pool and two are made on the spot. They join the pool on arrival, so
    // the second batch of 12 needs no new ones.
    Coins().AddCoins({0, 0, 0}, 12);
    EXPECT_EQ(Coins().CoinCount(), 12);
    EXPECT_EQ(Coins().IdleCoinCount(), 0);
    h.Seconds(1.2f);
    EXPECT_EQ(Money(), 12);
    EXPECT_EQ(Coins().IdleCoinCount(), 12);
    Coins().AddCoins({0, 0, 0}, 12);
    EXPECT_EQ(Coins().CoinCount(), 12) << "the grown pool serves the next batch";
}

TEST_F(CoinManagerTest, NoCoinsForAnAmountOfZeroOrLess) {
    Coins().AddCoins({0, 0, 0}, 0);
    Coins().AddCoins({0, 0, 0}, -4);
    EXPECT_EQ(Coins().IdleCoinCount(), 10);
    // The wait covers a full flight, so a coin released by mistake would have reached the counter
    // by now.
    h.Seconds(1.2f);
    EXPECT_EQ(Money(), 0);
}

TEST_F(CoinManagerTest, PausingPausesEveryCollectSoundAndResumingContinuesThem) {
    Coins().AddCoins({0, 0, 0}, 4);
    h.Seconds(1.05f);
    const int playing = CollectPlayersPlaying();
    // Without a sound playing, the comparisons below would hold as 0 equals 0 and prove nothing
    // about pausing.
    ASSERT_GE(playing, 1);
    Manager().PauseAllAudioEvent.Raise(true);
    EXPECT_EQ(CollectPlayersPlaying(), 0);
    Manager().PauseAllAudioEvent.Raise(false);
    EXPECT_EQ(CollectPlayersPlaying(), playing);
}

// The run ends while coins fly: the time stops, the flights would never arrive, and the player
// earned them by breaking the hazard.
TEST_F(CoinManagerTest, CoinsStillFlyingWhenTheRunEndsAreCredited) {
    BeginRun();
    Coins().AddCoins({1, -2, 0}, 3);
    h.Seconds(0.2f);
    ASSERT_EQ(Money(), 0) << "no coin has arrived yet";
    // Emptying the tank ends the run. No frame follows before the checks, so the flying coins must
    // be credited within this very call.
    Manager().SetCurrentFuel(0.0f);
    EXPECT_EQ(Money(), 3);
    EXPECT_EQ(Player().TotalGold(), 3);
    EXPECT_EQ(Coins().CoinsCollected(), 3);
    EXPECT_EQ(Coins().IdleCoinCount(), 10) << "the coins are back in the pool";
    // Time goes on to show that the flights were really ended: one still under way would arrive
    // now and raise the money above 3.
    h.Seconds(2.0f);
    EXPECT_EQ(Money(), 3) << "and counted only once";
}

// Hazards broken in the physics step that ends the run, some before the end and some after it in
// contact order: every coin they release reaches the counter, although the time stands still.
struct BreaksAroundTheEnd {
    int coinsBefore;
    int coinsAfter;
};

// Deriving from the fixture as well as the parameter interface gives each case a freshly loaded
// scene with ten idle coins.
class CoinsAroundTheEndTest : public CoinManagerTest,
                              public ::testing::WithParamInterface<BreaksAroundTheEnd> {};

TEST_P(CoinsAroundTheEndTest, EveryCoinOfTheLastStepIsCreditedOnce) {
    const BreaksAroundTheEnd& k = GetParam();
    BeginRun();
    Coins().AddCoins({1, -2, 0}, k.coinsBefore);
    Manager().SetCurrentFuel(0.0f);
    // This batch comes after the end of the run with no frame between, like a hazard whose contact
    // is handled later in the same step. A count of 0 releases nothing.
    Coins().AddCoins({-1, 2, 0}, k.coinsAfter);
    h.Seconds(3.0f);
    EXPECT_EQ(Money(), k.coinsBefore + k.coinsAfter);
    EXPECT_EQ(Player().TotalGold(), k.coinsBefore + k.coinsAfter);
    EXPECT_EQ(Coins().CoinsCollected(), k.coinsBefore + k.coinsAfter);
    EXPECT_EQ(Coins().IdleCoinCount(), 10) << "no coin is left in flight";
    EXPECT_EQ(MoneyLabel(), std::to_string(Money()));
}

// The batches lie all before the end, all after it, and on both sides. The largest sum is 6, so
// the pool of ten never grows and the idle count must come back to exactly 10.
INSTANTIATE_TEST_SUITE_P(ContactOrders, CoinsAroundTheEndTest,
                         ::testing::Values(BreaksAroundTheEnd{3, 0}, BreaksAroundTheEnd{0, 3},
                                           BreaksAroundTheEnd{2, 4}));

}  // namespace
