/*
 * Sets the weight's speed by hand and checks whether the rope's whoosh plays. During a run the
 * sound is on from a speed of 0.7 and off below it; after game over the component neither starts
 * nor stops it. Each Speed call sets a velocity and runs one short frame for the component to
 * react.
 */
#include <gtest/gtest.h>

#include "RunSceneFixture.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

class RopeSFXTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        Load("", R"(,
  {"name": "Whoosh", "components": [{"type": "AudioSource", "clip": "rope_whoosh", "loop": true}]},
  {"name": "Weight", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
     {"type": "RopeSFX", "soundeffect": "Whoosh"}]})");
        h.Frame();
    }
    void Speed(float s) {
        h.Get<rt::Rigidbody2D>("Weight").SetVelocity({0.0f, s});
        h.clock().Set(0.01f);  // shorter than a physics step: the body keeps the speed it was given
        h.Frame();
    }
    bool Playing() { return h.Get<rt::AudioSource>("Whoosh").IsPlaying(); }
};

TEST_F(RopeSFXTest, WhooshesFromTheLeastSpeedOnAndStopsBelowIt) {
    Speed(0.69f);
    EXPECT_FALSE(Playing());
    Speed(0.7f);
    EXPECT_TRUE(Playing());
    Speed(0.69f);
    EXPECT_FALSE(Playing());
}

TEST_F(RopeSFXTest, AfterGameOverItLeavesTheSoundAlone) {
    Speed(1.0f);
    Manager().SetCurrentFuel(0.0f);  // the game-over event stops the sound
    EXPECT_FALSE(Playing());
    Speed(1.0f);
    EXPECT_FALSE(Playing());
    // Started by hand, because a silent source could not show that a slow weight no longer stops
    // it.
    h.Get<rt::AudioSource>("Whoosh").Play();
    Speed(0.0f);
    EXPECT_TRUE(Playing());
}

}  // namespace
