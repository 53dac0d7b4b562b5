#include <gtest/gtest.h>

#include <string>

#include "hazards/HazardScene.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/data/Prefab.hpp"

namespace {

// The shipped hazards that break into a group, counted as the spawner counts them: the slot the
// hazard took at its spawn stays taken while its group is in the field (a meteor's group takes a
// second one for its pieces, which are hazards themselves; a satellite's debris is not and takes
// none), and every slot is free again once the group has gone.
struct Shatter {
    const char* prefab;
    int slotsWhileInTheField;
};

class ShippedShatterSlotTest : public HazardScene, public ::testing::WithParamInterface<Shatter> {
  protected:
    void SetUp() override {
        Load(Partners());
        BeginRun();
        h.Frame();
    }
    int Slots() { return TheSpawner().CurrentAmountNormalObjects(); }
    int Groups() {
        int groups = 0;
        for (const rt::GameObject* root : h.engine().RootObjects())
            groups += root->CompareTag("shatterParent") ? 1 : 0;
        return groups;
    }
};

TEST_P(ShippedShatterSlotTest, TheGroupHoldsTheHazardsSlotsUntilItHasGone) {
    const Shatter& k = GetParam();
    rt::GameObject& hazard = rt::Prefab(k.prefab).Instantiate({0, 0, 0});
    TheSpawner().SetCurrentAmountNormalObjects(Slots() + 1);  // as the spawner does at the spawn
    // Hit hard until it breaks, however many hits it is authored to take.
    const rt::Ref<MeteorBehaviour> rule = hazard.GetComponent<MeteorBehaviour>();
    for (int hit = 0; hit < 10 && rule; ++hit) {
        rule->OnMeteorCollision(Partner("Weight", 40.0f));
        h.Frame();
    }
    ASSERT_EQ(Groups(), 1);
    EXPECT_EQ(Slots(), k.slotsWhileInTheField);
    // The pieces fly out of the field; no slot is freed before the group goes. The contact partners
    // stand in the field, where a piece flying along a diagonal can meet one and stop there, so
    // they go first and the way out is clear whatever directions the pieces were given.
    for (const char* partner : {"Weight", "Rocket", "Shield", "Aura", "Stranger"})
        rt::Engine::Current().Destroy(&h.Get(partner));
    for (int frame = 0; frame < 3600 && Groups() > 0; ++frame) {
        ASSERT_EQ(Slots(), k.slotsWhileInTheField) << "at frame " << frame;
        h.Frame();
    }
    ASSERT_EQ(Groups(), 0);
    EXPECT_EQ(Slots(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedShatterSlotTest,
                         ::testing::Values(Shatter{"satellite", 1}, Shatter{"meteor_large_1", 2},
                                           Shatter{"meteor_medium_1", 2}, Shatter{"meteor_golden", 2}),
                         [](const ::testing::TestParamInfo<Shatter>& info) {
                             return std::string(info.param.prefab);
                         });

}  // namespace
