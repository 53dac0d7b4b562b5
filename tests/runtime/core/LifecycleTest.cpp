/*
 * Checks when components receive their lifecycle calls. Probe components write their label and the
 * name of the call to a shared journal; a test loads a scene from JSON, advances the harness frame
 * by frame and compares what was written since it last looked. The order of Awake, OnEnable, Start
 * and the updates is covered, as are fixed steps, time scale, destruction, activation and spawned
 * copies.
 */
#include <gtest/gtest.h>

#include "runtime/core/Probe.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal outlives a single test, so entries from an earlier one must go first.
    void SetUp() override { Probe::Journal().clear(); }
    // Hands over the entries and empties the journal in one step, so the next call sees only what
    // came after.
    Journal Take() { return std::exchange(Probe::Journal(), {}); }
    rt::Harness h;
};

TEST_F(LifecycleTest, SceneLoadWakesByExecutionOrderThenStartsBeforeFirstUpdate) {
    h.LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "EarlyProbe", "label": "b"}]},
        {"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}
    ]})");
    // b comes second in the scene but wakes first because of its type. Each component is enabled
    // right after its own Awake, and the inactive C receives neither call.
    EXPECT_EQ(Take(), (Journal{"b:Awake", "b:OnEnable", "a:Awake", "a:OnEnable"}));

    h.clock().Set(0.01f);  // shorter than a fixed step: no FixedUpdate this frame
    h.Frame();
    EXPECT_EQ(Take(),
              (Journal{"b:Start", "a:Start", "b:Update", "a:Update", "b:LateUpdate", "a:LateUpdate"}));

    h.Get("C").SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c:Awake", "c:OnEnable"}));
    h.Frame();  // the second 0.01 s completes a fixed step; the new behaviour starts before it
    const Journal j = Take();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "c:Start");
    EXPECT_EQ(j[1], "b:FixedUpdate");
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    h.LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    h.clock().Set(0.05f);
    h.Frame();  // 0.05 s: two whole steps of 0.02 s
    Journal j = Take();
    // Two steps use 0.04 s. The remaining 0.01 s is too short for a third.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:FixedUpdate"), 2);

    rt::Time::SetTimeScale(0.0f);
    h.Frames(5);
    j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:FixedUpdate"), 0);
    // Update still runs once a frame while game time stands still.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:Update"), 5);
}

TEST_F(LifecycleTest, DestructionCompletesAtFrameEndAndHandlesGoAbsent) {
    h.LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}],
                                 "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]}]})");
    h.Frame();
    Take();
    rt::Ref<rt::GameObject> a = h.Find("A");
    rt::Ref<Probe> kid = h.Find("A/Kid")->GetComponent<Probe>();
    h.engine().Destroy(a.Get());
    EXPECT_TRUE(a) << "still there until the frame ends";
    // Destroy makes no lifecycle calls itself; they follow in the next frame.
    EXPECT_TRUE(Take().empty());
    h.Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(kid);
    const Journal j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "kid:OnDestroy"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "a:OnDisable"), j.end());
    EXPECT_EQ(h.Find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForGameTime) {
    h.LoadScene(R"({"objects": [{"name": "A"}]})");
    rt::Ref<rt::GameObject> a = h.Find("A");
    h.engine().Destroy(a.Get(), 0.5f);
    h.clock().Set(0.1f);
    // 0.4 s of the 0.5 s delay have passed after these four frames.
    h.Frames(4);
    EXPECT_TRUE(a);
    rt::Time::SetTimeScale(0.0f);
    h.Frames(10);
    EXPECT_TRUE(a) << "the delay is game time and stands still at time scale 0";
    rt::Time::SetTimeScale(1.0f);
    // Brings the total to 0.6 s, so the delay is over even if the added tenths round to just under
    // 0.5.
    h.Frames(2);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, RemovingOneComponentLeavesTheRest) {
    h.LoadScene(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "x"}, {"type": "Probe", "label": "y"}]}]})");
    auto probes = h.Get("A").GetComponents<Probe>();
    // Taken before the destruction, so that it can be seen to go absent while the object lives on.
    rt::Ref<Probe> x = probes[0];
    h.engine().Destroy(probes[0]);
    h.clock().Set(0.01f);
    h.Frame();
    // Drops the entries of the frame in which x was destroyed, so that the check below covers only
    // later frames.
    Take();
    EXPECT_FALSE(x);
    ASSERT_EQ(h.Get("A").GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(h.Get("A").GetComponent<Probe>()->label, "y");
    h.Frame();
    const Journal j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "y:Update"), j.end());
    EXPECT_TRUE(std::none_of(j.begin(), j.end(), [](const std::string& s) { return s.starts_with("x:"); }));
}

TEST_F(LifecycleTest, DeactivationReachesChildrenAndReactivationEnablesAgain) {
    h.LoadScene(
        R"({"objects": [{"name": "P", "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}]})");
    Take();
    h.Get("P").SetActive(false);
    EXPECT_FALSE(h.Get("P/C").ActiveInHierarchy());
    // Only the parent was switched off, yet the child's component is told. On reactivation it gets
    // OnEnable again but no second Awake.
    EXPECT_EQ(Take(), (Journal{"c:OnDisable"}));
    h.Get("P").SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c:OnEnable"}));
}

TEST_F(LifecycleTest, TemplateCopyIsAwakeWhenTheCallReturns) {
    rt::GameObject& copy =
        h.Spawn(R"({"name": "T", "components": [{"type": "Probe", "label": "t", "target": "Inner"}],
                                      "children": [{"name": "Inner"}]})",
                {1, 2, 0});
    EXPECT_EQ(Take(), (Journal{"t:Awake", "t:OnEnable"}));
    EXPECT_EQ(copy.transform().Position(), rt::Vec3(1, 2, 0));
    Probe* p = copy.GetComponent<Probe>();
    ASSERT_TRUE(p->target);
    // The target was given by name in the template. It must lead to this copy's own child, or
    // several copies would share one object.
    EXPECT_EQ(p->target.Get(), &copy.transform().Find("Inner")->gameObject())
        << "references point into the copy";
}

}  // namespace
