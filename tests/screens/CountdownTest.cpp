#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "progress/BoosterSlots.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "screens/RunScreensFixture.hpp"

namespace {

// A run that takes a refuel and two extra shields along, looked at during and after its start
// countdown: the countdown's blocker takes every press until the run begins, and the booster
// buttons show that by being out of use until then.
struct Moment {
    const char* name;
    float seconds;
    bool boostersUsable;
};

void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

class CountdownTest : public RunScreensFixture, public testing::WithParamInterface<Moment> {
  protected:
    void EnterWithBoosters() {
        Launch();
        Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::REFUEL, 1);
        Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::NUMSHIELDS, 2);
        BoosterSlots::Set({UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS});
        Game().LoadSceneFile("RocketScene");
    }
    bool Usable(const char* button) { return Game().Get<rt::Button>(button).Interactable(); }
};

TEST_P(CountdownTest, TheBoosterButtonsComeAliveAsTheRunBegins) {
    const Moment& m = GetParam();
    EnterWithBoosters();
    Game().Seconds(m.seconds);
    EXPECT_EQ(Shown("HUD/Hud/RayBlocker"), !m.boostersUsable);
    EXPECT_EQ(Usable("HUD/Hud/Boosters/Slot1/Buttons/REFUEL"), m.boostersUsable);
    EXPECT_EQ(Usable("HUD/Hud/Boosters/Slot2/Buttons/NUMSHIELDS"), m.boostersUsable);
    EXPECT_FALSE(Usable("HUD/Hud/Boosters/Slot1/Buttons/NONE"));
}

INSTANTIATE_TEST_SUITE_P(Moments, CountdownTest,
                         testing::Values(Moment{"FirstNumber", 0.5f, false},
                                         Moment{"LastSecond", 2.6f, false}, Moment{"RunBegun", 3.2f, true}),
                         [](const testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.name);
                         });

// A booster used up in the run stays out of use: the start does not bring its button back.
TEST_F(CountdownTest, ABoosterNotHeldStaysOutOfUseAtTheStart) {
    Launch();
    BoosterSlots::Set({UpgradeTypes::REFUEL, UpgradeTypes::NONE});
    Game().LoadSceneFile("RocketScene");
    PastCountdown();
    EXPECT_FALSE(Usable("HUD/Hud/Boosters/Slot1/Buttons/REFUEL"));
}

// The countdown's numbers stand clear of the rocket and its weight, where the player looks.
TEST_F(CountdownTest, TheNumbersLeaveTheRocketAndTheWeightInView) {
    EnterWithBoosters();
    Game().Seconds(1.0f);
    const rt::PixelRect numbers = Game().Get<rt::RectTransform>("HUD/Countdown").ScreenRect();
    for (const char* tag : {"rocket", "weight"}) {
        rt::GameObject* object = Game().engine().FindWithTag(tag);
        ASSERT_NE(object, nullptr) << tag;
        const auto* sprite = object->GetComponentInChildren<rt::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << tag;
        const rt::Vec3 p = sprite->transform().Position();
        const rt::Vec2 half{sprite->size.x * 0.5f, sprite->size.y * 0.5f};
        const rt::Vec2 a = rt::Camera::Main()->WorldToScreenPoint({p.x - half.x, p.y - half.y});
        const rt::Vec2 b = rt::Camera::Main()->WorldToScreenPoint({p.x + half.x, p.y + half.y});
        const rt::PixelRect drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                  std::abs(b.y - a.y)};
        EXPECT_TRUE(numbers.Intersect(drawn).IsEmpty())
            << tag << " at " << drawn.x << ", " << drawn.y << " size " << drawn.w << " x " << drawn.h;
    }
}

}  // namespace
