/*
 * Checks how a template pool hands out, takes back, builds ahead and frees the copies of a prefab.
 * The fixture defines a template named "kept", and most tests spawn a copy, run frames, destroy it
 * and spawn again, then look at the pool's counts and the copy's state. Keeper records what it
 * sees at each hook, so a value left from an earlier life shows up in its snapshots. Destruction
 * takes effect at the end of a frame, so a frame must run before a destroyed copy counts as idle.
 * The last tests follow the copies made in the frames after a scene load.
 */
#include <gtest/gtest.h>

#include <optional>

#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Event.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/data/TemplatePool.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/CircleCollider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// A behaviour with state of every kind a life changes: authored fields, a list, a handle into
// its own copy, a routine, an event it joins and never leaves.
class Keeper : public rt::Behaviour {
  public:
    // Just these three fields can come from template data. The list, the counters and the
    // snapshots have no authored value, so a reused copy must get their initial values back some
    // other way.
    static void Reflect(rt::TypeBuilder<Keeper>& t) {
        t.Field("count", &Keeper::count).Field("buddy", &Keeper::buddy).Field("label", &Keeper::label);
    }
    // Takes its snapshots before Update can alter the fields, so they show exactly what a life
    // began with. It joins the event on every life and nothing here removes the handler.
    void Awake() override {
        ++awakes;
        countAtAwake = count;
        visitsAtAwake = visits.size();
        labelAtAwake = label;
        ping.Add(this, &Keeper::Pinged);
    }
    void Start() override {
        ++starts;
        StartRoutine(Tick());
    }
    void OnDestroy() override { ++destroys; }
    // Leaves a mark in each field on every frame: from count 5, one frame gives count 6, visits
    // {6} and a label ending in "+".
    void Update() override {
        ++count;
        visits.push_back(count);
        label += "+";
    }
    // Never finishes by itself, so a routine surviving from an earlier life would show as a second
    // running routine or as extra ticks.
    rt::Routine Tick() {
        while (true) {
            ++ticks;
            co_await rt::NextFrame();
        }
    }
    void Pinged() { ++pings; }

    int count = 0;
    rt::Ref<rt::GameObject> buddy;
    std::string label = "keeper";
    std::vector<int> visits;
    int ticks = 0;
    int pings = 0;
    int countAtAwake = -1;
    size_t visitsAtAwake = 0;
    std::string labelAtAwake;

    // Shared by all copies and by all tests in the process, hence the reset in SetUp.
    static inline int awakes = 0;
    static inline int starts = 0;
    static inline int destroys = 0;
    // Static, so it outlives every copy and every harness; handlers from one test would still be
    // listed in the next without the Clear in SetUp.
    static inline rt::Event<> ping;
};
RT_REGISTER_COMPONENT(Keeper);

// The buddy is given by name and resolves to the copy's own child. The 27-character label is too
// long for the inline buffer of the usual std::string implementations, so resetting it involves
// heap storage.
const char* kKept = R"({"name": "kept", "tag": "kept",
    "components": [{"type": "Keeper", "count": 5, "buddy": "Child", "label": "a label longer than fifteen"},
                   {"type": "Rigidbody2D", "gravityScale": 0},
                   {"type": "CircleCollider2D", "radius": 0.5}],
    "children": [{"name": "Child", "position": [1, 0]}]})";

class TemplatePoolTest : public ::testing::Test {
  protected:
    // The template is defined before the scene loads, and the empty scene leaves the pool with no
    // template to prepare.
    void SetUp() override {
        Keeper::awakes = Keeper::starts = Keeper::destroys = 0;
        Keeper::ping.Clear();
        rt::Prefab::Define("kept", kKept);
        h.LoadScene(R"({"objects": []})");
    }
    // Definitions are kept outside the harness, so they would otherwise carry over into the next
    // test.
    void TearDown() override { rt::Prefab::ForgetDefinitions(); }

    rt::GameObject& Spawn(rt::Vec3 at = {}) { return rt::Prefab("kept").Instantiate(at); }
    // Running the frame completes the destruction. Afterwards the copy is either idle in the pool
    // or freed, so the caller may use its reference again only when it knows which.
    void DestroyAndEndFrame(rt::GameObject& copy) {
        h.engine().Destroy(&copy);
        h.Frame();
    }
    rt::TemplatePool& Pool() { return h.engine().GetSystem<rt::TemplatePool>(); }

    rt::Harness h;
};

TEST_F(TemplatePoolTest, AReusedCopyStartsAsAFreshOne) {
    rt::GameObject& first = Spawn();
    h.Frames(3);
    // A life that changes everything it can.
    first.SetName("renamed");
    first.SetTag("other");
    first.transform().SetLocalScale({3, 3, 1});
    // This reference is used again after the copy is destroyed, which holds only because the pool
    // keeps the whole copy, child included, in memory.
    rt::GameObject& child = first.transform().GetChild(0)->gameObject();
    child.SetActive(false);
    child.transform().SetLocalPosition({7, 7, 0});
    first.GetComponent<rt::Rigidbody2D>()->SetVelocity({4, 2});
    first.GetComponent<rt::CircleCollider2D>()->SetRadius(2.0f);
    first.GetComponent<Keeper>()->SetEnabled(false);
    // Made while the first life lasts. It must read as absent later even though the object sits at
    // the same address.
    const rt::Ref<Keeper> firstLife(first.GetComponent<Keeper>());
    DestroyAndEndFrame(first);
    ASSERT_EQ(Pool().IdleCount("kept"), 1u);
    EXPECT_FALSE(firstLife);

    rt::GameObject& second = Spawn({2, 0, 0});
    ASSERT_EQ(&second, &first) << "the idle copy is reused";
    EXPECT_FALSE(firstLife) << "a handle from the earlier life stays absent";
    EXPECT_EQ(second.Name(), "kept");
    EXPECT_EQ(second.Tag(), "kept");
    EXPECT_EQ(second.transform().LocalScale(), rt::Vec3(1, 1, 1));
    EXPECT_EQ(second.transform().Position(), rt::Vec3(2, 0, 0));
    ASSERT_EQ(second.transform().ChildCount(), 1);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(child.transform().LocalPosition(), rt::Vec3(1, 0, 0));
    const Keeper& keeper = *second.GetComponent<Keeper>();
    EXPECT_TRUE(keeper.IsActiveAndEnabled());
    // Three frames raised count from 5 to 8 in the first life; waking with 5 shows that the
    // authored value was restored before Awake ran.
    EXPECT_EQ(keeper.countAtAwake, 5);
    EXPECT_EQ(keeper.visitsAtAwake, 0u);
    EXPECT_EQ(keeper.labelAtAwake, "a label longer than fifteen");
    EXPECT_EQ(keeper.buddy.Get(), &child) << "a handle inside the copy follows it into its new life";
    // Spawning runs Awake at once, while Start waits for the next frame.
    EXPECT_FALSE(keeper.HasStarted());
    EXPECT_EQ(second.GetComponent<rt::Rigidbody2D>()->Velocity(), rt::Vec2(0, 0));
    EXPECT_FLOAT_EQ(second.GetComponent<rt::CircleCollider2D>()->Radius(), 0.5f);
    EXPECT_TRUE(second.GetComponent<rt::CircleCollider2D>()->AttachedRigidbody());

    // One frame of the second life: Start launches a single routine, which ticks once, and Update
    // turns 5 into 6. Leftovers of the first life would make these numbers larger.
    h.Frame();
    EXPECT_TRUE(keeper.HasStarted());
    EXPECT_EQ(keeper.RunningRoutineCount(), 1);
    EXPECT_EQ(keeper.ticks, 1);
    EXPECT_EQ(keeper.visits, std::vector<int>{6});
    // Two lives give two awakes and two starts, but just one destroy, as the second copy is still
    // in play.
    EXPECT_EQ(Keeper::awakes, 2);
    EXPECT_EQ(Keeper::starts, 2);
    EXPECT_EQ(Keeper::destroys, 1);
}

TEST_F(TemplatePoolTest, WhatAnEarlierLifeAskedForDoesNotReachTheNextOne) {
    rt::GameObject& first = Spawn();
    h.Frame();
    // Asked for in the first life: destruction later, and an event handler never removed.
    h.engine().Destroy(&first, 0.5f);
    DestroyAndEndFrame(first);
    rt::GameObject& second = Spawn();
    ASSERT_EQ(&second, &first);
    // One second runs well past the half-second delay asked for in the first life, so a request
    // still tied to this address would have struck by now.
    h.Seconds(1.0f);
    EXPECT_FALSE(second.IsDestroyRequested());
    EXPECT_EQ(h.engine().Find("kept"), &second);
    // The event has been joined twice by the same object, once in each life. Only the second
    // joining may count, giving 1 and not 2.
    Keeper::ping.Raise();
    EXPECT_EQ(second.GetComponent<Keeper>()->pings, 1) << "the handler joined in the first life is skipped";
}

// The name is also used as the test's name, so it has to be a valid identifier part without
// spaces. The action is a plain function pointer, so its lambdas cannot capture.
struct SpoilingCase {
    const char* what;
    void (*spoil)(rt::Harness&, rt::GameObject&);
};

class SpoiltCopyTest : public TemplatePoolTest, public ::testing::WithParamInterface<SpoilingCase> {};

TEST_P(SpoiltCopyTest, IsFreedInsteadOfReused) {
    rt::GameObject& first = Spawn();
    h.Frame();
    GetParam().spoil(h, first);
    // Lets a component's destruction take effect before the copy itself is destroyed.
    h.Frame();
    DestroyAndEndFrame(first);
    // CopyCount covers copies in play as well as idle ones, so 0 means the pool kept no trace of
    // the spoilt copy.
    EXPECT_EQ(Pool().CopyCount("kept"), 0u);
    rt::GameObject& second = Spawn();
    h.Frame();
    EXPECT_EQ(second.transform().ChildCount(), 1);
    EXPECT_TRUE(second.GetComponent<Keeper>()->HasStarted());
    // A newly built copy has the template's three components, not the two or four that the spoilt
    // one was left with.
    EXPECT_EQ(second.Components().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiltCopyTest,
                         ::testing::Values(SpoilingCase{"ComponentDestroyedOnItsOwn",
                                                        [](rt::Harness& h, rt::GameObject& copy) {
                                                            h.engine().Destroy(
                                                                copy.GetComponent<rt::CircleCollider2D>());
                                                        }},
                                           SpoilingCase{"ComponentAddedInPlay",
                                                        [](rt::Harness&, rt::GameObject& copy) {
                                                            copy.AddComponent<rt::CircleCollider2D>();
                                                        }}),
                         [](const auto& info) { return std::string(info.param.what); });

// Unlike a lost component, a lost child does not spoil the copy: the child is held with it and
// returns in the next life.
TEST_F(TemplatePoolTest, AChildDestroyedOnItsOwnComesBackWithTheRest) {
    rt::GameObject& first = Spawn();
    h.Frame();
    rt::GameObject& child = first.transform().GetChild(0)->gameObject();
    h.engine().Destroy(&child);
    h.Frame();
    EXPECT_EQ(first.transform().ChildCount(), 0);
    DestroyAndEndFrame(first);
    ASSERT_EQ(Pool().IdleCount("kept"), 1u);
    rt::GameObject& second = Spawn();
    ASSERT_EQ(second.transform().ChildCount(), 1);
    // The same address shows that the child was kept, not rebuilt, and the buddy handle must find
    // it again.
    EXPECT_EQ(&second.transform().GetChild(0)->gameObject(), &child);
    EXPECT_EQ(second.GetComponent<Keeper>()->buddy.Get(), &child);
}

TEST_F(TemplatePoolTest, HoldsNoMoreCopiesThanWereInPlayAtOnce) {
    // With one copy in play at a time, each spawn finds the previous one idle, so a hundred spawns
    // need a single copy.
    for (int i = 0; i < 100; ++i)
        DestroyAndEndFrame(Spawn());
    EXPECT_EQ(Pool().CopyCount("kept"), 1u);

    // Eight above the idle limit, so that some copies must be freed when all come back together.
    constexpr size_t kAtOnce = rt::TemplatePool::kMostIdleCopies + 8;
    std::vector<rt::GameObject*> copies;
    for (size_t i = 0; i < kAtOnce; ++i)
        copies.push_back(&Spawn());
    EXPECT_EQ(Pool().CopyCount("kept"), kAtOnce);
    for (rt::GameObject* copy : copies)
        h.engine().Destroy(copy);
    h.Frames(2);
    EXPECT_EQ(Pool().IdleCount("kept"), rt::TemplatePool::kMostIdleCopies);
    // The idle count equals the total, so the eight surplus copies are gone altogether.
    EXPECT_EQ(Pool().CopyCount("kept"), rt::TemplatePool::kMostIdleCopies);
}

TEST_F(TemplatePoolTest, NewTemplateDataIsNotServedFromOldCopies) {
    DestroyAndEndFrame(Spawn());
    // The idle copy was built from the old data under the same template name, so redefining must
    // keep it from being served. The object's own name, "remade", is separate from that key.
    rt::Prefab::Define("kept", R"({"name": "remade", "components": [{"type": "Keeper", "count": 9}]})");
    rt::GameObject& copy = Spawn();
    EXPECT_EQ(copy.Name(), "remade");
    EXPECT_EQ(copy.GetComponent<Keeper>()->countAtAwake, 9);
}

// Names a template in its data, as a spawner does.
class Names : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<Names>& t) { t.Field("copies", &Names::copies); }
    rt::Prefab copies;
};
RT_REGISTER_COMPONENT(Names);
// Puts copies of its template in play as it wakes, as a scrolling layer lays its first tiles.
class Lays : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<Lays>& t) {
        t.Field("copies", &Lays::copies).Field("count", &Lays::count);
    }
    // Runs during the scene load, so its copies are already in play before the pool makes any
    // ahead.
    void Awake() override {
        for (int i = 0; i < count; ++i)
            laid.push_back(&copies.Instantiate({}));
    }
    rt::Prefab copies;
    int count = 0;
    std::vector<rt::GameObject*> laid;
};
RT_REGISTER_COMPONENT(Lays);

TEST_F(TemplatePoolTest, AScenesTemplatesAndTheirsGetCopiesMadeAheadInTheFramesAfterItLoads) {
    // The scene names "outer" alone, and "kept" is reachable only through the data of "outer", so
    // the search must follow templates into templates.
    rt::Prefab::Define("outer", R"({"name": "outer", "components": [{"type": "Names", "copies": "kept"}]})");
    h.LoadScene(
        R"({"objects": [{"name": "Spawner", "components": [{"type": "Names", "copies": "outer"}]}]})");
    EXPECT_EQ(Pool().CopyCount("outer"), 0u) << "the frame that loads the scene makes none";
    // Two templates with three copies each make six, exactly one frame's share.
    h.Frame();
    EXPECT_EQ(Pool().IdleCount("outer"), rt::TemplatePool::kCopiesMadeAhead);
    EXPECT_EQ(Pool().IdleCount("kept"), rt::TemplatePool::kCopiesMadeAhead);
    EXPECT_EQ(Keeper::awakes, 0) << "copies waiting off-stage have run no hook";
}

TEST_F(TemplatePoolTest, CopiesMadeAheadAreSparesBesidesThoseTheLoadPutInPlay) {
    h.LoadScene(
        R"({"objects": [{"name": "Layer", "components": [{"type": "Lays", "copies": "kept", "count": 2}]}]})");
    h.Frames(2);
    // The two laid copies do not count towards the three made ahead, so the pool now holds five in
    // all.
    EXPECT_EQ(Pool().IdleCount("kept"), rt::TemplatePool::kCopiesMadeAhead);
    // Every laid copy replaced in one frame: the ones destroyed come back only at its end.
    const size_t copies = Pool().CopyCount("kept");
    Lays& layer = *h.engine().Find("Layer")->GetComponent<Lays>();
    // Both spawns happen while the destroyed copies are still unavailable, so they use two of the
    // three spares and the total stays at five.
    for (rt::GameObject* laid : layer.laid) {
        h.engine().Destroy(laid);
        Spawn();
    }
    h.Frame();
    EXPECT_EQ(Pool().CopyCount("kept"), copies) << "the replacements are spares, none is built";
}

// Four templates, twelve copies due: a frame's share, the first copy of each before any second.
class CopiesMadeAheadTest : public TemplatePoolTest {
  protected:
    static constexpr int kTemplates = 4;
    static std::string Name(int i) { return "kept" + std::to_string(i); }
    // Each template's data is kKept unless given.
    void LoadSceneNamingThem(const std::vector<std::string>& data = {}) {
        std::string objects;
        // When data is given it must hold an entry for each of the four templates, as it is
        // indexed by i. Definitions come before the load, which looks the names up.
        for (int i = 0; i < kTemplates; ++i) {
            rt::Prefab::Define(Name(i), data.empty() ? kKept : data[i]);
            objects += std::string(i ? "," : "") +
                       R"({"name": "S", "components": [{"type": "Names", "copies": ")" + Name(i) + R"("}]})";
        }
        h.LoadScene(R"({"objects": [)" + objects + "]}");
    }
    std::vector<size_t> Copies() {
        std::vector<size_t> copies;
        for (int i = 0; i < kTemplates; ++i)
            copies.push_back(Pool().CopyCount(Name(i)));
        return copies;
    }
};

TEST_F(CopiesMadeAheadTest, AFewAFrameFirstCopiesFirst) {
    // The counts expected below are worked out from these two values, so changing either stops the
    // build here.
    static_assert(rt::TemplatePool::kCopiesMadeAheadPerFrame == 6 && rt::TemplatePool::kCopiesMadeAhead == 3);
    LoadSceneNamingThem();
    EXPECT_EQ(Copies(), (std::vector<size_t>{0, 0, 0, 0}));
    // Six copies: one for each of the four templates, then a second for the first two.
    h.Frame();
    EXPECT_EQ(Copies(), (std::vector<size_t>{2, 2, 1, 1}));
    // The other six: the two missing second copies, then a third for all four. Later frames add
    // nothing.
    h.Frame();
    EXPECT_EQ(Copies(), (std::vector<size_t>{3, 3, 3, 3}));
    h.Frames(3);
    EXPECT_EQ(Copies(), (std::vector<size_t>{3, 3, 3, 3}));
}

TEST_F(CopiesMadeAheadTest, ATemplateSaysHowManyOfItAreMadeAhead) {
    // Each template's own count, or none for the pool's.
    const std::vector<std::optional<int>> said = {7, 0, 1, std::nullopt};
    std::vector<std::string> data;
    std::vector<size_t> expected;
    // The test is whether a count was given, not whether it is nonzero, so 0 is written into the
    // data and asks for no copies. The text goes in at index 1, just after the opening brace.
    for (const std::optional<int>& copies : said) {
        data.push_back(kKept);
        if (copies) data.back().insert(1, R"("copiesMadeAhead": )" + std::to_string(*copies) + ", ");
        expected.push_back(copies ? static_cast<size_t>(*copies) : rt::TemplatePool::kCopiesMadeAhead);
    }
    LoadSceneNamingThem(data);
    // The first round serves templates 0, 2 and 3, the second 0 and 3, the third 0 alone: six
    // copies. The remaining five fit in the next frame.
    h.Frame();
    // The first copy of every template that has one due before the second of any.
    EXPECT_EQ(Copies(), (std::vector<size_t>{3, 0, 1, 2}));
    h.Frames(4);
    EXPECT_EQ(Copies(), expected);
}

TEST_F(CopiesMadeAheadTest, ASpawnBeforeItsTurnBuildsItsCopyWhichCountsAmongThem) {
    LoadSceneNamingThem();
    // No frame has run since the load, so there is no idle copy and the spawn must build one on
    // the spot.
    rt::GameObject& early = rt::Prefab(Name(3)).Instantiate({});
    EXPECT_EQ(early.GetComponent<Keeper>()->countAtAwake, 5);
    h.Frames(3);
    EXPECT_EQ(Copies(), (std::vector<size_t>{3, 3, 3, 3}));
    // The early copy is one of the three and still in play, leaving two idle.
    EXPECT_EQ(Pool().IdleCount(Name(3)), 2u);
}

TEST_F(CopiesMadeAheadTest, ASceneLoadedMeanwhileTakesOverTheList) {
    rt::Prefab::Define("other", kKept);
    LoadSceneNamingThem();
    h.Frame();
    h.LoadScene(R"({"objects": [{"name": "S", "components": [{"type": "Names", "copies": "other"}]}]})");
    h.Frames(3);
    EXPECT_EQ(Pool().CopyCount("other"), rt::TemplatePool::kCopiesMadeAhead);
    // The first scene's templates stay where one frame left them: their copies are not freed, but
    // no more are made.
    EXPECT_EQ(Copies(), (std::vector<size_t>{2, 2, 1, 1}));
}

}  // namespace
