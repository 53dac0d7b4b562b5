#include <gtest/gtest.h>

#include <string>

#include "pickups/PowerupScene.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Transform.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Screen.hpp"

namespace {

// The fixture's blast: radius 0.2 at scale 1, gone 0.5 s after its first physics step. Hazards
// carry a burst template, so every time one is set off a "Burst" appears.
class EMPTest : public PowerupScene {
  protected:
    void SetUp() override {
        rt::Prefab::Define("test_burst", R"({"name": "Burst"})");
        rt::Prefab::Define("test_hazard", R"({"name": "Hazard", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "PolygonCollider2D", "points": [[-0.2, -0.2], [0.2, -0.2], [0.2, 0.2], [-0.2, 0.2]]},
            {"type": "MeteorBehaviour", "particle": "test_burst"}]})");
        Load();
        h.Frame();
    }
    rt::GameObject& Place(const std::string& tag, rt::Vec2 at) {
        rt::GameObject& hazard = rt::Prefab("test_hazard").Instantiate({at.x, at.y, 0});
        hazard.SetTag(tag);
        return hazard;
    }
    int Bursts() {
        int count = 0;
        for (rt::GameObject* root : h.engine().RootObjects())
            if (root->Name() == "Burst") ++count;
        return count;
    }
};

TEST_F(EMPTest, GrowsByHalfAStepAndRemovesItselfAfterItsTimer) {
    rt::GameObject& blast = rt::Prefab("test_emp").Instantiate({2, 3, 0});
    h.Seconds(0.1f);  // five physics steps
    EXPECT_FLOAT_EQ(blast.transform().LocalScale().x, 3.5f);
    EXPECT_FLOAT_EQ(blast.transform().LocalScale().y, 3.5f);
    EXPECT_FLOAT_EQ(blast.transform().LocalScale().z, 3.5f);
    h.Seconds(0.36f);
    EXPECT_NE(h.Find("Blast"), nullptr);
    h.Seconds(0.1f);
    EXPECT_EQ(h.Find("Blast"), nullptr);
}

// The blast passes through a new raster size every few frames as it grows: every size it will
// take is asked for as it goes off, so that no frame of its growth rasterises it.
TEST_F(EMPTest, EverySizeOfTheGrowingBlastIsRasterisedAheadAsItGoesOff) {
    rt::RenderSystem& render = h.engine().GetSystem<rt::RenderSystem>();
    render.UseOffscreenTarget(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
    rt::Prefab::Define("test_camera", R"({"name": "Camera", "components": [{"type": "Camera"}]})");
    rt::Prefab::Define("test_drawn_emp", R"({"name": "Blast", "components": [
        {"type": "SpriteRenderer", "sprite": "emp_blast", "size": [0.4, 0.4]},
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2}, {"type": "EMP", "destructionTimer": 0.8}]})");
    rt::Prefab("test_camera").Instantiate({0, 0, -10});
    h.Frame();
    rt::GameObject& blast = rt::Prefab("test_drawn_emp").Instantiate({0, 0, 0});
    h.Frame();
    rt::SpriteCache& cache = render.Target()->Sprites();
    const int asked = cache.TextureCount();
    const float startScale = blast.transform().LocalScale().x;
    h.Seconds(0.7f);
    ASSERT_NE(h.Find("Blast"), nullptr);
    EXPECT_GT(blast.transform().LocalScale().x, 8 * startScale) << "grown through many sizes";
    EXPECT_EQ(cache.TextureCount(), asked) << "no size rasterised only when it was drawn";
}

// Meteors and satellites are set off once each as the growing field reaches them, however long
// they stay in it; the rest is left alone.
TEST_F(EMPTest, SetsOffOnlyMeteorsAndSatellitesOnceEachAsItReachesThem) {
    struct Case {
        const char* tag;
        bool setOff;
    };
    for (const Case& k : {Case{"meteor", true}, Case{"satellite", true}, Case{"UFO", false},
                          Case{"Jelly", false}, Case{"collect", false}}) {
        SCOPED_TRACE(k.tag);
        const int before = Bursts();
        Place(k.tag, {0, 1.5f});
        rt::Prefab("test_emp").Instantiate({0, 0, 0});
        h.Seconds(0.6f);
        EXPECT_EQ(Bursts() - before, k.setOff ? 1 : 0);
        EXPECT_EQ(h.Find("Hazard") == nullptr, k.setOff);
        if (rt::GameObject* left = h.Find("Hazard")) rt::Engine::Current().Destroy(left);
        h.Frame();
    }
}

TEST_F(EMPTest, EveryEMPPickupSetsOffABlastAtTheRocket) {
    for (int pickup = 1; pickup <= 2; ++pickup) {
        SCOPED_TRACE(pickup);
        Place("meteor", {0.6f, -3.0f});
        rt::Prefab("buff_emp").Instantiate({0, -4, 0});
        h.Frames(3);
        rt::GameObject* blast = h.Find("Blast");
        ASSERT_NE(blast, nullptr);
        EXPECT_FLOAT_EQ(blast->transform().Position().x, 0.0f);
        EXPECT_FLOAT_EQ(blast->transform().Position().y, -4.0f);
        h.Seconds(0.6f);
        EXPECT_EQ(h.Find("Hazard"), nullptr);
        EXPECT_EQ(h.Find("Blast"), nullptr);
    }
    EXPECT_EQ(Bursts(), 2);
}

}  // namespace
