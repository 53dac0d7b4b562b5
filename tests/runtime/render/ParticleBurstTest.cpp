/*
 * Follows a ParticleBurst from its start to the death of its last particle, through its live
 * count, its IsAlive answer and the pixels it leaves. Game time is advanced by hand, so lifetimes
 * are checked without waiting.
 */
#include <gtest/gtest.h>

#include "runtime/core/Time.hpp"
#include "runtime/render/ParticleBurst.hpp"
#include "runtime/render/RenderFixture.hpp"

namespace {

using ParticleBurstTest = RenderFixture;

// Slow, long-lived red squares, so that they are still near the centre when looked at.
constexpr const char* kBurst =
    R"({"name": "Burst", "position": [1, 2], "components": [{"type": "ParticleBurst",
    "count": 12, "minSpeed": 0.1, "maxSpeed": 0.2, "lifetime": 1.0, "startSize": 0.5, "endSize": 0.5,
    "startColor": [255, 0, 0], "endColor": [255, 0, 0]}]})";

TEST_F(ParticleBurstTest, PlaysOnAwakeAndDrawsWhereItBursts) {
    Show(kBurst);
    const auto& burst = h.Get<rt::ParticleBurst>("Burst");
    EXPECT_TRUE(burst.IsAlive());
    EXPECT_EQ(burst.LiveParticleCount(), 12);
    EXPECT_EQ(PixelAtWorld({1, 2}), kRed);
    EXPECT_EQ(PixelAtWorld({-1, -2}), kBackground);
}

TEST_F(ParticleBurstTest, IsAliveUntilTheLongestLifeHasPassedOnGameTime) {
    Show(kBurst);
    const auto& burst = h.Get<rt::ParticleBurst>("Burst");
    h.Seconds(0.5f);
    EXPECT_TRUE(burst.IsAlive()) << "every particle lives at least 60 % of the lifetime";
    rt::Time::SetTimeScale(0);
    // With the time scale at 0 these two seconds, twice the lifetime, must not age the particles.
    h.Seconds(2.0f);
    EXPECT_TRUE(burst.IsAlive()) << "stands still while the game is paused";
    rt::Time::SetTimeScale(1);
    // Game time is now 0.5 + 0.6 = 1.1 seconds, past the longest life of 1.0.
    h.Seconds(0.6f);
    EXPECT_FALSE(burst.IsAlive());
    Draw();
    EXPECT_EQ(PixelAtWorld({1, 2}), kBackground);
}

TEST_F(ParticleBurstTest, PlayStartsAFreshBurstInsteadOfAddingOne) {
    h.LoadScene(
        std::string(R"({"objects": [)") + CameraObject() + ", " +
        R"({"name": "Burst", "components": [{"type": "ParticleBurst", "count": 7, "playOnAwake": false}]}]})");
    auto& burst = h.Get<rt::ParticleBurst>("Burst");
    EXPECT_FALSE(burst.IsAlive());
    burst.Play();
    // Called while the first seven are still alive: adding to them would give 14.
    burst.Play();
    EXPECT_EQ(burst.LiveParticleCount(), 7);
}

}  // namespace
