/*
 * Places objects with Despwan in a run scene, moves one of them or empties it, steps frames and
 * checks both its removal and the spawner's count of normal objects. The limits themselves still
 * belong to the field: x from -3.4 to 3.4 and y from -6 to 20 keep an object, and a hundredth
 * beyond removes it within one frame.
 */
#include <gtest/gtest.h>

#include "RunSceneFixture.hpp"
#include "run/Despwan.hpp"

namespace {

struct LimitCase {
    float x, y;
    bool removed;
};

class DespwanTest : public RunTest, public ::testing::WithParamInterface<LimitCase> {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        Load("", R"(,
  {"name": "Drifter", "components": [{"type": "Despwan"}]},
  {"name": "Keeper", "components": [{"type": "Despwan", "substract": false}]},
  {"name": "Shards", "tag": "shatterParent", "components": [{"type": "Despwan", "substract": false}],
   "children": [{"name": "Piece"}]})");
        // One slot for each of the three objects, so a single freed slot reads 2.
        TheSpawner().SetCurrentAmountNormalObjects(3);
        h.Frame();
    }
};

TEST_P(DespwanTest, RemovesWhatLeavesTheFieldAndFreesASpawnerSlot) {
    const LimitCase c = GetParam();
    h.Get("Drifter").transform().SetPosition({c.x, c.y, 0.0f});
    h.Frame();
    EXPECT_EQ(h.Find("Drifter") == nullptr, c.removed) << c.x << ", " << c.y;
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), c.removed ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Despwan, DespwanTest,
                         ::testing::Values(LimitCase{3.4f, 0.0f, false}, LimitCase{-3.4f, 0.0f, false},
                                           LimitCase{0.0f, -6.0f, false}, LimitCase{3.41f, 0.0f, true},
                                           LimitCase{-3.41f, 0.0f, true}, LimitCase{0.0f, -6.01f, true},
                                           LimitCase{0.0f, 20.0f, false}, LimitCase{0.0f, 20.01f, true}));

TEST_F(DespwanTest, WithoutSubstractItLeavesTheCountAlone) {
    h.Get("Keeper").transform().SetPosition({0.0f, -7.0f, 0.0f});
    h.Frame();
    EXPECT_EQ(h.Find("Keeper"), nullptr);
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 3);
}

// Shards never leaves the field, so only the loss of its last child can end it. Its substract is
// false, yet the slot is freed: the count goes from 3 to 2.
TEST_F(DespwanTest, AShatteredContainerStaysWhileItHasPiecesAndFreesOneSlotWhenItGoes) {
    h.Frames(3);
    EXPECT_NE(h.Find("Shards"), nullptr);
    h.engine().Destroy(h.Find("Shards/Piece"));
    h.Frame();  // the piece goes at the end of this frame
    h.Frame();  // the empty container sees it has nothing left
    EXPECT_EQ(h.Find("Shards"), nullptr);
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 2);
}

// Drifter does subtract, so its removal at a count of 0 would give -1 without the floor.
TEST_F(DespwanTest, TheSpawnerCountNeverDropsBelowZero) {
    TheSpawner().SetCurrentAmountNormalObjects(0);
    h.Get("Drifter").transform().SetPosition({9.0f, 0.0f, 0.0f});
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 0);
}

}  // namespace
