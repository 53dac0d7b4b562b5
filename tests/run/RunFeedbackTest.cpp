#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/HazardScene.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "hazards/SpaceJelly.hpp"
#include "run/FloatingNumbers.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/ScreenShake.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Text.hpp"

namespace {

// The feedback object with everything it drives: the clink, the shipped spark, the numbers over a
// canvas and a shaking camera.
const std::string kFeedback = R"(,
  {"name": "Lens", "components": [{"type": "Camera"}, {"type": "ScreenShake"}]},
  {"name": "Popups", "components": [{"type": "Canvas"}], "children": [
     {"name": "Numbers", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "FloatingNumbers", "label": "floating_number", "lifetime": 1.0, "mergeSeconds": 0.3}]}]},
  {"name": "ClinkSound", "components": [{"type": "AudioSource", "clip": "clink"}]},
  {"name": "Feedback", "components": [{"type": "RunFeedback", "clinkSound": "ClinkSound", "spark": "spark_clink",
     "numbers": "Popups/Numbers", "shake": "Lens", "breakShake": 0.05, "breakShakeSeconds": 0.15,
     "hitShake": 0.12, "hitShakeSeconds": 0.3}]})";

constexpr const char* kMeteor = R"({"name": "Meteor", "tag": "meteor", "components": [
  {"type": "SpriteRenderer", "sprite": "meteor_small_1"},
  {"type": "Rigidbody2D", "gravityScale": 0},
  {"type": "PolygonCollider2D", "points": [[-0.3, -0.3], [0.3, -0.3], [0.3, 0.3], [-0.3, 0.3]]},
  {"type": "MeteorBehaviour", "minVelocity": 18},
  {"type": "GiveMoney", "money": 5}]})";

class RunFeedbackTest : public HazardScene {
  protected:
    void SetUp() override {
        rt::Prefab::Define("test_meteor", kMeteor);
        Load(Partners() + kFeedback);
        h.Frame();
    }
    MeteorBehaviour& DropMeteorAt(rt::Vec2 at) {
        rt::GameObject& copy = rt::Prefab("test_meteor").Instantiate({at.x, at.y, 0});
        return *copy.GetComponent<MeteorBehaviour>();
    }
    bool Clinking() { return h.Get<rt::AudioSource>("ClinkSound").IsPlaying(); }
    std::vector<std::string> NumbersShown() {
        std::vector<std::string> texts;
        for (rt::Transform* label : h.Get("Popups/Numbers").transform().Children())
            texts.push_back(label->gameObject().GetComponent<rt::Text>()->GetText());
        return texts;
    }
    float Shake() { return h.Get<ScreenShake>("Lens").CurrentAmplitude(); }
    // A hazard with this tag runs into the rocket.
    void HitRocketWith(const std::string& tag) {
        rt::GameObject& hazard = h.engine().CreateObject("Hazard");
        hazard.SetTag(tag);
        rt::Collision2D collision;
        collision.gameObject = &hazard;
        h.Get<RocketBehaviour>("RocketShip").OnCollisionEnter2D(collision);
    }
};

// A touch of the weight below the meteor's least speed clinks and sparks where the two meet and
// leaves the meteor whole; at the least speed or faster the meteor breaks, without a clink.
TEST_F(RunFeedbackTest, ASlowTouchClinksWithoutBreakingAFastOneBreaksWithoutAClink) {
    struct Case {
        float speed;
        bool breaks;
    };
    for (const Case& k : {Case{0.5f, false}, Case{17.9f, false}, Case{18.0f, true}, Case{30.0f, true}}) {
        SCOPED_TRACE("weight at " + std::to_string(k.speed));
        h.Get<rt::AudioSource>("ClinkSound").Stop();
        // Two units to the right of the weight and two up: the spark flies from halfway.
        const rt::Vec2 weight = h.Get("Weight").transform().Position().xy();
        MeteorBehaviour& meteor = DropMeteorAt(weight + rt::Vec2{2.0f, 2.0f});
        meteor.OnMeteorCollision(Partner("Weight", k.speed));
        EXPECT_EQ(Clinking(), !k.breaks);
        const int sparks = CountRoots("spark_clink");
        EXPECT_EQ(sparks, k.breaks ? 0 : 1);
        if (sparks == 1) {
            const rt::Vec3 at = h.Get("spark_clink").transform().Position();
            EXPECT_FLOAT_EQ(at.x, weight.x + 1.0f);
            EXPECT_FLOAT_EQ(at.y, weight.y + 1.0f);
        }
        EXPECT_EQ(Shake() > 0.0f, k.breaks) << "a break jolts the picture, a clink does not";
        h.Seconds(1.2f);
        EXPECT_EQ(h.Find("Meteor") == nullptr, k.breaks);
        EXPECT_EQ(CountRoots("spark_clink"), 0) << "the spark burns out";
        if (h.Find("Meteor")) rt::Engine::Current().Destroy(h.Find("Meteor"));
        h.Frame();
    }
}

constexpr const char* kJelly = R"({"name": "Jelly", "tag": "Jelly", "components": [
  {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
  {"type": "CircleCollider2D", "radius": 0.36},
  {"type": "SpaceJelly", "timeToBottom": 9, "minVelocity": 10}]})";

// A jelly answers the weight as a meteor does: too slow, it clinks and lets the weight through;
// fast enough, it bursts without a clink.
TEST_F(RunFeedbackTest, AJellyClinksOnlyAtASlowTouch) {
    rt::Prefab::Define("test_jelly", kJelly);
    for (const float speed : {9.9f, 10.0f}) {
        SCOPED_TRACE(speed);
        h.Get<rt::AudioSource>("ClinkSound").Stop();
        rt::GameObject& jelly = rt::Prefab("test_jelly").Instantiate({0, 3, 0});
        const rt::Ref<rt::GameObject> alive(&jelly);
        h.Frame();
        jelly.GetComponent<SpaceJelly>()->OnCollisionEnter2D(ContactWith("Weight", speed));
        EXPECT_EQ(Clinking(), speed < 10.0f);
        EXPECT_EQ(CountRoots("spark_clink"), speed < 10.0f ? 1 : 0);
        h.Frame();
        EXPECT_EQ(!alive, speed >= 10.0f);
        if (alive) jelly.GetComponent<SpaceJelly>()->DestroyJelly(false);
        h.Seconds(0.5f);
    }
}

// Once passable, a meteor lets the weight through silently; made solid again, it clinks again.
TEST_F(RunFeedbackTest, OnlyATouchOfASolidHazardClinks) {
    MeteorBehaviour& meteor = DropMeteorAt({1.0f, -3.0f});
    meteor.OnMeteorCollision(Partner("Weight", 2.0f));
    ASSERT_TRUE(Clinking());
    h.Get<rt::AudioSource>("ClinkSound").Stop();
    meteor.OnMeteorCollision(Partner("Weight", 2.0f));
    EXPECT_FALSE(Clinking());
    meteor.GetComponent<rt::Collider2D>()->SetIsTrigger(false);
    meteor.OnMeteorCollision(Partner("Weight", 2.0f));
    EXPECT_TRUE(Clinking());
}

// The number over the rocket is what the tank lost: the table's damage scaled by the hull, or what
// was left in an almost empty tank; a hit the shield takes shows none.
TEST_F(RunFeedbackTest, AHitShowsTheFuelActuallyLost) {
    struct Case {
        float fuel;
        float leaking;
        bool shield;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{{100.0f, 100.0f, false, {"\u221220"}},
                                  {100.0f, 50.0f, false, {"\u221210"}},
                                  {100.0f, 62.5f, false, {"\u221212.5"}},
                                  {100.0f, 100.0f, true, {}},
                                  // Last: it empties the tank and ends the run.
                                  {7.5f, 100.0f, false, {"\u22127.5"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.fuel) + " fuel, leaking " + std::to_string(k.leaking));
        Manager().SetCurrentFuel(k.fuel);
        RocketBehaviour::LeakingFuel = k.leaking;
        h.Get("RocketShip/Shield").SetActive(k.shield);
        HitRocketWith("meteor");
        EXPECT_EQ(NumbersShown(), k.shown);
        EXPECT_EQ(Shake() > 0.0f, !k.shield);
        h.Seconds(1.1f);
        EXPECT_TRUE(NumbersShown().empty()) << "the number has risen and faded out";
        EXPECT_EQ(Shake(), 0.0f) << "the jolt is over";
        EXPECT_EQ(h.Get<rt::Camera>("Lens").ShakeOffset().x, 0.0f);
    }
    RocketBehaviour::LeakingFuel = 100.0f;
}

// A hazard that stays on the rocket costs fuel at every physics step: one number adds them up.
TEST_F(RunFeedbackTest, HitsInQuickSuccessionAddUpInOneNumber) {
    HitRocketWith("meteor");
    h.Seconds(0.1f);
    HitRocketWith("satellite");
    EXPECT_EQ(NumbersShown(), std::vector<std::string>{"\u221235"});
    h.Seconds(0.5f);
    HitRocketWith("meteor");
    EXPECT_EQ(NumbersShown(), (std::vector<std::string>{"\u221235", "\u221220"}))
        << "a later hit has its own";
}

// A meteor of money 5 pays ceil(2.5) = 3 coins: "+3" rises from where it broke and fades.
TEST_F(RunFeedbackTest, APayOutShowsTheCoinsPaid) {
    DropMeteorAt({1.0f, -3.0f}).OnMeteorCollision(Partner("Weight", 30.0f));
    ASSERT_EQ(NumbersShown(), std::vector<std::string>{"+3"});
    rt::GameObject& label = h.Get("Popups/Numbers").transform().Children().front()->gameObject();
    auto* text = label.GetComponent<rt::Text>();
    const float startY = label.GetComponent<rt::RectTransform>()->anchoredPosition.y;
    h.Seconds(0.7f);
    EXPECT_GT(label.GetComponent<rt::RectTransform>()->anchoredPosition.y, startY + 50.0f) << "it rises";
    EXPECT_LT(text->GetColor().a, 0.8f) << "and fades";
    h.Seconds(0.4f);
    EXPECT_TRUE(NumbersShown().empty());
}

TEST(FloatingNumbersText, FuelIsRoundedToATenthWithATrueMinus) {
    struct Case {
        float fuel;
        const char* text;
    };
    for (const Case& k : {Case{15.0f, "\u221215"}, Case{7.5f, "\u22127.5"}, Case{9.999999f, "\u221210"},
                          Case{0.05f, "\u22120.1"}, Case{12.25f, "\u221212.3"}, Case{150.0f, "\u2212150"}})
        EXPECT_EQ(FloatingNumbers::FuelText(k.fuel), k.text) << k.fuel;
}

}  // namespace
