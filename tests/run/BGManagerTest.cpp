/*
 * Checks the endless scrolling background: two stacked tiles move down, and once the lower one is
 * due it is replaced by a new tile on top with the next picture. The fixture defines a tile prefab
 * and loads a scene whose layer names it, and the tests then set the frame length, run frames and
 * compare tile positions and sprite names. Some tests load a second scene to change the offset,
 * the cap or the speed, or to add a rocket for the warp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RocketFixture.hpp"
#include "progress/PlayerData.hpp"
#include "run/BGManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

class BGManagerTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // The layer refers to this prefab by name, so the definition comes before the scene is
        // loaded.
        rt::Prefab::Define(
            "test_bg_tile",
            R"({"name": "Tile", "position": [0.5, 0, 2], "components": [{"type": "SpriteRenderer"}]})");
        Load("", R"(,
  {"name": "Layer", "components": [{"type": "BGManager", "containerObject": "Layer", "bgObject": "test_bg_tile",
     "bgSprites": ["bg_far_1", "bg_far_2", "bg_far_3"], "ySpawnOffset": 10, "speed": 1, "orderInLayer": -7}]})");
    }
    void TearDown() override {
        // Definitions are registered through a static call and do not belong to the harness, so
        // they are dropped here before the base fixture tears down.
        rt::Prefab::ForgetDefinitions();
        RunTest::TearDown();
    }
    BGManager& Layer() { return h.Get<BGManager>("Layer"); }
    // Index 0 is the lower tile and 1 the upper one. After a replacement the same index yields
    // another object, so a tile must be looked up again after each frame.
    rt::GameObject& Tile(int i) { return *Layer().Tiles()[i]; }
    std::string Picture(int i) { return Tile(i).GetComponent<rt::SpriteRenderer>()->GetSprite().Name(); }
};

TEST_F(BGManagerTest, StartsWithTwoTilesOneOffsetApartUnderTheContainer) {
    EXPECT_EQ(Tile(0).transform().Position(), (rt::Vec3{0.5f, 0.0f, 2.0f}));
    EXPECT_EQ(Tile(1).transform().Position(), (rt::Vec3{0.5f, 10.0f, 2.0f}));
    EXPECT_EQ(Picture(0), "bg_far_1");
    EXPECT_EQ(Picture(1), "bg_far_2");
    EXPECT_EQ(Tile(0).GetComponent<rt::SpriteRenderer>()->sortingOrder, -7);
    EXPECT_EQ(Tile(1).transform().Parent(), &h.Get("Layer").transform());
}

TEST_F(BGManagerTest, ScrollsAtItsSpeedAndStandsStillAtTimeScaleZero) {
    // 0.0625 is a sixteenth and exact in binary: at speed 1 the tiles go from 0 and 10 to -0.0625
    // and 9.9375 without rounding.
    h.clock().Set(0.0625f);
    h.Frame();
    EXPECT_FLOAT_EQ(Tile(0).transform().Position().y, -0.0625f);
    EXPECT_FLOAT_EQ(Tile(1).transform().Position().y, 9.9375f);
    RocketBehaviour::SetCurrentWarpSpeedFactor(3.0f);
    h.Frame();
    EXPECT_FLOAT_EQ(Tile(0).transform().Position().y, -0.125f)
        << "the factor counts only while the warp is active";
    rt::Time::SetTimeScale(0.0f);
    h.Frame();
    EXPECT_FLOAT_EQ(Tile(0).transform().Position().y, -0.125f);
}

// The ramp raises the speed without end; the tiles move at most at the layer's cap.
TEST_F(BGManagerTest, TheTilesMoveNoFasterThanTheCapWhateverTheSpeed) {
    // The offset of 100 keeps replacements out of the measurement: the four frames together drop
    // the tiles only 0.875.
    Load("", R"(,
  {"name": "Layer", "components": [{"type": "BGManager", "containerObject": "Layer", "bgObject": "test_bg_tile",
     "bgSprites": ["bg_far_1", "bg_far_2"], "ySpawnOffset": 100, "speed": 1, "maxScrollSpeed": 4}]})");
    struct Case {
        float speed;
        float drop;
    };
    // Below the cap, exactly on it, just above it and far above it: 4.5 and 900000 both give 4 *
    // 0.0625 = 0.25 in the frame.
    const std::vector<Case> cases = {{2.0f, 2.0f}, {4.0f, 4.0f}, {4.5f, 4.0f}, {900000.0f, 4.0f}};
    h.clock().Set(0.0625f);
    for (const Case& k : cases) {
        SCOPED_TRACE("speed " + std::to_string(k.speed));
        Layer().SetSpeed(k.speed);
        const float before = Tile(0).transform().Position().y;
        // Both positions must come from the same tile, otherwise the difference would measure the
        // gap between two tiles.
        rt::GameObject* lower = &Tile(0);
        h.Frame();
        ASSERT_EQ(&Tile(0), lower) << "no tile replaced in the frame";
        EXPECT_FLOAT_EQ(before - Tile(0).transform().Position().y, k.drop * 0.0625f);
        EXPECT_FLOAT_EQ(Layer().Speed(), k.speed) << "the speed itself is left as the ramp wrote it";
    }
}

TEST_F(BGManagerTest, ReplacesTheLowerTileOnTopCyclingThroughThePictures) {
    std::vector<std::string> shown{Picture(0), Picture(1)};
    h.clock().Set(0.1f);
    // 420 frames of 0.1 s at speed 1 scroll 42 units, which is four offsets of 10 and some slack
    // for rounding. Four replacements after the two starting pictures give the six names expected
    // below.
    for (int frame = 0; frame < 420; ++frame) {
        rt::GameObject* upper = &Tile(1);
        h.Frame();
        // An unchanged upper tile means that nothing was replaced in this frame, so there is
        // nothing to record.
        if (&Tile(1) == upper) continue;
        shown.push_back(Picture(1));
        EXPECT_EQ(&Tile(0), upper) << "the upper tile becomes the lower one";
        EXPECT_FLOAT_EQ(Tile(1).transform().Position().y - Tile(0).transform().Position().y, 10.0f);
        EXPECT_FLOAT_EQ(Tile(1).transform().Position().x, 0.5f);
        EXPECT_FLOAT_EQ(Tile(1).transform().Position().z, 2.0f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"bg_far_1", "bg_far_2", "bg_far_3", "bg_far_1", "bg_far_2",
                                               "bg_far_3"}));
}

TEST_F(BGManagerTest, DuringTheWarpTilesRushAndStillLandExactlyOneOffsetApart) {
    Load("", RocketObjectsJson() + R"(,
  {"name": "Layer", "components": [{"type": "BGManager", "containerObject": "Layer", "bgObject": "test_bg_tile",
     "bgSprites": ["bg_far_1", "bg_far_2"], "ySpawnOffset": 10, "speed": 0.1}]})");
    PlayerData::RequireInstance().TemporaryItemsOwned().SetItem(UpgradeTypes::HEADSTART, 1);
    RocketBehaviour::SetIsWarpActive(true);
    h.clock().Set(RocketBehaviour::waitTime);
    // Frames run until the warp factor has reached its target, so that the drop measured next is
    // taken at full warp speed.
    while (RocketBehaviour::CurrentWarpSpeedFactor() < RocketBehaviour::TargetWarpSpeedFactor())
        h.Frame();
    const float before = Tile(1).transform().Position().y;
    rt::GameObject* upper = &Tile(1);
    h.Frame();
    // One frame drops the tiles about 5.005 units, half an offset, so a replacement comes about
    // every second frame. The plain distance is compared only if this frame kept the upper tile.
    if (&Tile(1) == upper) {
        EXPECT_NEAR(before - Tile(1).transform().Position().y, 100.1f * 0.05f, 1e-3f);
    }
    // The gap must stay 10 although each tile overshoots its replacement point by a different
    // amount. Placing a new tile at a fixed height instead of relative to the other one would fail
    // here.
    for (int frame = 0; frame < 20; ++frame) {
        h.Frame();
        EXPECT_FLOAT_EQ(Tile(1).transform().Position().y - Tile(0).transform().Position().y, 10.0f);
    }
}

}  // namespace
