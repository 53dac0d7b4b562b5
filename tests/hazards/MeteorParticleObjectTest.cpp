/*
 * Spawns one particle burst in a bare harness and checks that its object goes by game time, not
 * real time.
 */
#include <gtest/gtest.h>

#include "runtime/core/Time.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

constexpr const char* kBurst = R"({"name": "Burst", "components": [
  {"type": "ParticleBurst", "count": 6, "lifetime": 0.5},
  {"type": "MeteorParticleObject"}]})";

TEST(MeteorParticleObjectTest, RemovesTheEffectOnceItsLastParticleHasFaded) {
    rt::Harness h;
    h.Spawn(kBurst);
    h.Seconds(0.25f);
    EXPECT_NE(h.Find("Burst"), nullptr) << "particles live at least 60 % of the lifetime";
    rt::Time::SetTimeScale(0.0f);
    h.Seconds(2.0f);
    EXPECT_NE(h.Find("Burst"), nullptr) << "the particles stand still while the game is paused";
    rt::Time::SetTimeScale(1.0f);
    // The pause adds nothing, so 0.25 + 0.35 = 0.6 s have passed, beyond the full lifetime of 0.5.
    h.Seconds(0.35f);
    EXPECT_EQ(h.Find("Burst"), nullptr);
}

}  // namespace
