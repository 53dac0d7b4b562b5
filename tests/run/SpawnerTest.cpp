/*
 * Tests the spawner from its weighted draw up to its effects in a running scene. The draw tests
 * call Walk and Draw on plain vectors. The scene tests define prefabs, load a spawner with
 * authored JSON fields, advance frames and then look for the copies by object name among the
 * scene's roots. Later fixtures add a rocket for the headstart warp and the run's tally of spawned
 * kinds. Seeds are fixed where the outcome depends on chance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hazards/HazardScene.hpp"
#include "hazards/SpaceJelly.hpp"
#include "hazards/UFO.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

using Category = Spawner::SpawnCategories;

// The walk over a table of weights, with the drawn r given.
TEST(SpawnerDrawTest, WalksTheWeightsInOrderWithAStrictComparison) {
    struct Case {
        std::vector<float> weights;
        float r;
        int picked;  // -1: no pick
    };
    // An entry is picked when r lies strictly below the sum of the weights up to and including it.
    // For {70, 30}, r = 70 is not below 70 but is below 100, so index 1 wins. A weight of 0 can
    // never be picked: for {2, 0, 3}, r = 2 passes both 2 and 2 + 0 and lands on index 2. An r
    // equal to the full sum picks nothing.
    const std::vector<Case> cases = {
        {{70, 30}, 0.0f, 0},     {{70, 30}, 69.99f, 0}, {{70, 30}, 70.0f, 1}, {{70, 30}, 99.0f, 1},
        {{1}, 0.0f, 0},          {{1}, 1.0f, -1},       {{1, 1}, 1.0f, 1},    {{2, 0, 3}, 2.0f, 2},
        {{0.5f, 0.5f}, 0.5f, 1}, {{3}, 3.0f, -1},
    };
    for (const Case& k : cases) {
        const auto* picked = Spawner::Walk(k.weights, k.r, [](float w) { return w; });
        // Walk returns a pointer into the vector, or null for no pick, so the distance from the
        // first element is the index.
        const int index = picked ? static_cast<int>(picked - k.weights.data()) : -1;
        EXPECT_EQ(index, k.picked) << "r = " << k.r << " over " << k.weights.size() << " weights";
    }
}

TEST(SpawnerDrawTest, DrawsOverZeroToTheSumLessOne) {
    rt::Random::Seed(11);
    const std::vector<float> weights{70, 30};
    // The two candidate ratios, 70/99 = 0.707 and 70/100 = 0.700, lie 0.007 apart. This many draws
    // bring the standard deviation down to about 0.001, so the tolerance of 0.003 can tell them
    // apart.
    const int draws = 200000;
    int first = 0;
    for (int i = 0; i < draws; ++i)
        first += Spawner::Draw(weights, 100.0f, [](float w) { return w; }) == &weights[0];
    // r over [0, 99]: 70 of 99, not 70 of 100.
    EXPECT_NEAR(static_cast<double>(first) / draws, 70.0 / 99.0, 0.003);
}

// The sum less one is 0 here, so r is 0 on each draw and lies below the weight of 1. The empty
// pick at r = 1 in the table above is never reached.
TEST(SpawnerDrawTest, ASingleRowOfWeightOneIsAlwaysPicked) {
    rt::Random::Seed(3);
    const std::vector<float> weights{1};
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Spawner::Draw(weights, 1.0f, [](float w) { return w; }), &weights[0]);
}

// A spawner scene: `fields` are the spawner's authored fields. Templates: a plain falling rock, a
// laser gate turned by 10 degrees, a jelly standing at (1, 4) and a UFO, with three way points.
class SpawnerTest : public ::testing::Test {
  protected:
    // The rows passed to Load name these prefabs, so they are defined first. Copies carry the
    // object name, not the prefab name: a test_rock is found as "Rock". The rock has no gravity,
    // so it keeps the velocity the spawner gives it.
    void SetUp() override {
        rt::Random::Seed(5);
        rt::Prefab::Define("test_rock",
                           R"({"name": "Rock", "components": [{"type": "Rigidbody2D", "gravityScale": 0}]})");
        rt::Prefab::Define(
            "test_gate",
            R"({"name": "Gate", "rotation": 10, "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "LaserGate"}]})");
        rt::Prefab::Define(
            "test_jelly", R"({"name": "Jelly", "position": [1, 4], "components": [{"type": "SpaceJelly"}]})");
        rt::Prefab::Define(
            "test_ufo",
            R"({"name": "Saucer", "position": [-2, 7], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "UFO"}]})");
    }
    // Prefab definitions and the time scale outlive the fixture; left alone, a time scale of 0
    // would freeze game time in the next test.
    void TearDown() override {
        rt::Prefab::ForgetDefinitions();
        rt::Time::SetTimeScale(1.0f);
    }

    // In each entry Key is the weight and Value the category.
    static std::string Categories(const std::string& entries) {
        return R"("categoryPropabilities": {"list": [)" + entries + "]}";
    }
    // An empty tag is written as JSON null, not as an empty string.
    static std::string Row(const std::string& prefab, float weight, const std::string& tag = "") {
        return R"({"spawnWeight": )" + std::to_string(weight) + R"(, "spawnOb": ")" + prefab +
               R"(", "spawnTag": )" + (tag.empty() ? "null" : "\"" + tag + "\"") + "}";
    }

    // The fields follow a comma inside the Spawner component, so they must not be empty or start
    // with one. The sounds and way points are there in each scene so that the fields can refer to
    // them by path.
    void Load(const std::string& fields) {
        h.LoadScene(R"({"objects": [
  {"name": "Sounds", "children": [
     {"name": "Ufo", "components": [{"type": "AudioSource", "clip": "ufo_break"}]},
     {"name": "Jelly", "components": [{"type": "AudioSource", "clip": "jelly_burst"}]}]},
  {"name": "Way", "children": [{"name": "A", "position": [0, 5]}, {"name": "B", "position": [1, 3]},
                               {"name": "End", "position": [0, -7]}]},
  {"name": "Spawner", "components": [{"type": "Spawner", )" +
                    fields + "}]}]}");
    }
    Spawner& TheSpawner() { return h.Get<Spawner>("Spawner"); }
    // Looks at root objects only; a child with the same name is not counted.
    int Count(const std::string& name) {
        int n = 0;
        for (rt::GameObject* root : h.engine().RootObjects())
            n += root->Name() == name;
        return n;
    }
    std::vector<rt::GameObject*> All(const std::string& name) {
        std::vector<rt::GameObject*> found;
        for (rt::GameObject* root : h.engine().RootObjects())
            if (root->Name() == name) found.push_back(root);
        return found;
    }

    // Declared before the harness, so it is constructed first and destroyed last.
    rt::LogCapture log;
    rt::Harness h;
};

TEST_F(SpawnerTest, SpawnsAtOnceThenWaitsTheDrawnIntervalInRealTime) {
    Load(Categories(R"({"Key": 1, "Value": "NORMAL"})") + R"(, "normObjects": [)" + Row("test_rock", 1) +
         R"(], "invokeTimeRange": [0.5, 0.5], "totalAmountNormalObjects": 10)");
    h.Frame();
    EXPECT_EQ(Count("Rock"), 1) << "the first spawn comes before the first frame";
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 1);
    rt::Time::SetTimeScale(0.0f);  // the waits run on in real time
    h.Seconds(0.4f);
    EXPECT_EQ(Count("Rock"), 1);
    h.Seconds(0.2f);
    EXPECT_EQ(Count("Rock"), 2);
    h.Seconds(1.0f);
    EXPECT_EQ(Count("Rock"), 4);
}

// The cap of 40 lies above the 30 frames run, so it does not cut the spawning short.
TEST_F(SpawnerTest, PlacesNormalObjectsInTheBoxFallingWithinTheSpeedRange) {
    Load(
        Categories(R"({"Key": 1, "Value": "NORMAL"})") + R"(, "normObjects": [)" + Row("test_rock", 1) +
        R"(], "xSpawn": [-2, 2], "ySpawn": [7, 8], "velocityRange": [3, 5], "totalAmountNormalObjects": 40)");
    h.Frames(30);  // no wait between spawns: one each frame
    const auto rocks = All("Rock");
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(rocks.size(), 20u);
    for (rt::GameObject* rock : rocks) {
        const rt::Vec2 v = rock->GetComponent<rt::Rigidbody2D>()->Velocity();
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_GE(-v.y, 3.0f);
        EXPECT_LE(-v.y, 5.0f);
        const rt::Vec3 p = rock->transform().Position();
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 2.0f);
        // Falling since it was made: it started at or below 8.
        EXPECT_LE(p.y, 8.0f);
    }
}

TEST_F(SpawnerTest, TheNormalCapHoldsBackOpponentsToo) {
    Load(Categories(R"({"Key": 1, "Value": "OPPONENT"})") + R"(, "opponents": [)" + Row("test_jelly", 1) +
         R"(], "totalAmountNormalObjects": 3, "totalAmountOpponents": 2)");
    // The first spawn comes before the first frame, so spawning has to be off before that frame
    // runs; otherwise a jelly would appear before the counter is set.
    TheSpawner().SetSpawn(false);
    h.Frame();
    // The counter is filled by hand, without any rocks. The value equals the cap, so the clamp
    // leaves it as it is.
    TheSpawner().SetCurrentAmountNormalObjects(3);
    TheSpawner().SetSpawn(true);
    h.Frames(20);
    EXPECT_EQ(Count("Jelly"), 0) << "no category is drawn while the normal table is full";
    TheSpawner().SetCurrentAmountNormalObjects(2);
    h.Frames(20);
    EXPECT_EQ(Count("Jelly"), 2) << "then opponents come up to their own cap";
    EXPECT_EQ(TheSpawner().CurrentAmountOpponents(), 2);
}

// The wait of 2 seconds starts with the first rock and ends while spawning is off. Once it is on
// again, the second rock comes within two frames and starts a new wait, which keeps the count at
// exactly 2.
TEST_F(SpawnerTest, ASpawnWaitUnderWayRunsOnWhileSpawningIsOffButNothingNewComes) {
    Load(Categories(R"({"Key": 1, "Value": "NORMAL"})") + R"(, "normObjects": [)" + Row("test_rock", 1) +
         R"(], "invokeTimeRange": [2, 2], "totalAmountNormalObjects": 10)");
    h.Seconds(0.5f);
    TheSpawner().SetSpawn(false);
    h.Seconds(3.0f);
    EXPECT_EQ(Count("Rock"), 1);
    TheSpawner().SetSpawn(true);
    h.Frames(2);
    EXPECT_EQ(Count("Rock"), 2) << "the wait had ended: the next draw comes at once";
}

// The setters clamp to the authored caps without an error, so a test that fills a counter by hand
// must author a cap at least that high.
TEST_F(SpawnerTest, CountersAreClampedToTheirCaps) {
    Load(Categories(R"({"Key": 1, "Value": "NORMAL"})") +
         R"(, "totalAmountNormalObjects": 4, "totalAmountOpponents": 2)");
    Spawner& s = TheSpawner();
    s.SetCurrentAmountNormalObjects(-1);
    EXPECT_EQ(s.CurrentAmountNormalObjects(), 0);
    s.SetCurrentAmountNormalObjects(5);
    EXPECT_EQ(s.CurrentAmountNormalObjects(), 4);
    s.SetCurrentAmountOpponents(-3);
    EXPECT_EQ(s.CurrentAmountOpponents(), 0);
    s.SetCurrentAmountOpponents(3);
    EXPECT_EQ(s.CurrentAmountOpponents(), 2);
}

// The normal cap is set to 5 although there are no normal rows: opponents are held back while the
// normal count is at its cap, and here the count of 0 stays below it.
TEST_F(SpawnerTest, OpponentsArePlacedByKind) {
    Load(Categories(R"({"Key": 1, "Value": "OPPONENT"})") + R"(, "opponents": [)" + Row("test_gate", 1) +
         ", " + Row("test_jelly", 1) + ", " + Row("test_ufo", 2, "ufo") +
         R"(], "xSpawn": [-2, 2], "ySpawn": [7, 8], "totalAmountNormalObjects": 5, "totalAmountOpponents": 60,
         "audioSourcesForSpawn": {"list": [{"Key": "ufo", "Value": "Sounds/Ufo"}]},
         "wayPointsUFO": ["Way/A", "Way/B"], "endPointsUFO": ["Way/End"])");
    // Game time stands still, so every opponent stays where the spawner put it; spawning goes on in
    // real time.
    rt::Time::SetTimeScale(0.0f);
    h.Frames(60);
    // The placement checks loop over what was spawned, so each kind must have turned up at least
    // once.
    ASSERT_FALSE(All("Gate").empty());
    ASSERT_FALSE(All("Jelly").empty());
    ASSERT_FALSE(All("Saucer").empty());
    for (rt::GameObject* gate : All("Gate")) {
        const rt::Vec3 p = gate->transform().Position();
        EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= 7 && p.y <= 8) << p.x << ", " << p.y;
        // Measured from the template's own 10 degrees and wrapped to -180 to 180. A rotation of
        // 300 gives 290, which becomes -70 and passes.
        const float turn = std::remainder(gate->transform().Rotation() - 10.0f, 360.0f);
        EXPECT_GE(turn, -135.0f);
        EXPECT_LE(turn, 135.0f);
    }
    // Jellies keep their template's position; the spawn box does not apply to them, nor to the
    // UFOs below.
    for (rt::GameObject* jelly : All("Jelly"))
        EXPECT_EQ(jelly->transform().Position(), (rt::Vec3{1, 4, 0}));
    for (rt::GameObject* saucer : All("Saucer")) {
        const UFO& ufo = *saucer->GetComponent<UFO>();
        EXPECT_EQ(saucer->transform().Position(), (rt::Vec3{-2, 7, 0}));
        ASSERT_NE(ufo.WayPoints(), nullptr);
        ASSERT_EQ(ufo.WayPoints()->size(), 2u);
        EXPECT_EQ((*ufo.WayPoints())[1].Get(), &h.Get("Way/B"));
        ASSERT_NE(ufo.EndPoints(), nullptr);
        // Compares the pointers, not the contents: the UFOs refer to one list of end points, so
        // changing it through one would change it for the others.
        EXPECT_EQ(ufo.EndPoints(), All("Saucer").front()->GetComponent<UFO>()->EndPoints())
            << "one shared list";
        // The row's tag "ufo" is the key that leads to this sound in audioSourcesForSpawn.
        EXPECT_EQ(ufo.DestroySound(), &h.Get<rt::AudioSource>("Sounds/Ufo"));
    }
    // The counter covers the three kinds together, not each kind on its own.
    EXPECT_EQ(TheSpawner().CurrentAmountOpponents(),
              static_cast<int>(All("Gate").size() + All("Jelly").size() + All("Saucer").size()));
}

TEST_F(SpawnerTest, ARowWhoseHazardHasNoDestructionSoundFailsTheLoad) {
    struct Case {
        const char* table;
        const char* tag;
        bool fails;
    };
    // The rows use the same prefab throughout, so the tag alone decides whether a sound is
    // required. The laser and canister tags load without one.
    for (const Case& k : {Case{"opponents", "jelly", true}, Case{"opponents", "ufo", true},
                          Case{"normObjects", "specialMeteor", true}, Case{"normObjects", "satellite", true},
                          Case{"opponents", "laser", false}, Case{"normObjects", "canister", false}}) {
        SCOPED_TRACE(k.tag);
        // The first row's tag has its sound and must raise no complaint. The row under test is the
        // second, which is why the expected path contains index 1.
        const std::string fields =
            Categories(R"({"Key": 1, "Value": "NORMAL"})") + R"(, ")" + k.table + R"(": [)" +
            Row("test_rock", 1, "meteor") + ", " + Row("test_rock", 1, k.tag) +
            R"(], "audioSourcesForSpawn": {"list": [{"Key": "meteor", "Value": "Sounds/Ufo"}]})";
        if (!k.fails) {
            EXPECT_NO_THROW(Load(fields));
            continue;
        }
        // The exception is caught by hand because its messages are checked too. Exactly one is
        // expected, naming both the row and the missing key.
        try {
            Load(fields);
            ADD_FAILURE() << "the load went through";
        } catch (const rt::LoadError& e) {
            ASSERT_EQ(e.Messages().size(), 1u);
            const std::string& message = e.Messages()[0];
            EXPECT_NE(message.find(std::string("/") + k.table + "/1/spawnTag"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("audioSourcesForSpawn needs an entry \"") + k.tag + "\""),
                      std::string::npos)
                << message;
        }
    }
}

// No wait is authored, so there is one draw in each frame, and three frames log three errors.
TEST_F(SpawnerTest, ADrawWithoutACategoryIsLoggedAsAnError) {
    Load(Categories(R"({"Key": 1, "Value": "NONE"})"));
    h.Frames(3);
    EXPECT_EQ(log.Count("Spawner: No spawn category was chosen."), 3);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Spawner: No spawn category was chosen."));
}

// Unlike a drawn NONE, a weight sum of zero is silent: the log must stay empty, as well as the
// scene.
TEST_F(SpawnerTest, CategoryWeightsSummingToZeroSpawnNothingEver) {
    Load(Categories(R"({"Key": 0, "Value": "NORMAL"})") + R"(, "normObjects": [)" + Row("test_rock", 1) +
         "]");
    h.Frames(30);
    EXPECT_EQ(Count("Rock"), 0);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

namespace {

// The spawner in a run scene with a rocket, so that the headstart warp can run.
class SpawnerWarpTest : public HazardScene {
  protected:
    // The ranges are appended after a comma, so they must hold at least one field and not start
    // with a comma.
    void LoadWith(const std::string& ranges) {
        rt::Prefab::Define("test_rock",
                           R"({"name": "Rock", "components": [{"type": "Rigidbody2D", "gravityScale": 0}]})");
        Load("", R"(, "categoryPropabilities": {"list": [{"Key": 1, "Value": "NORMAL"}]},
            "normObjects": [{"spawnWeight": 1, "spawnOb": "test_rock"}], "totalAmountNormalObjects": 100, )" +
                     ranges);
        // Turned off before the first frame, which would otherwise bring a rock before the test
        // has set up its warp.
        TheSpawner().SetSpawn(false);
        h.Frame();
    }
};

TEST_F(SpawnerWarpTest, DuringAWarpTheWaitsShrinkByASecondFlooredAtZero) {
    LoadWith(R"("invokeTimeRange": [0.5, 0.8])");
    TheSpawner().SetSpawn(true);
    h.Frames(10);
    EXPECT_EQ(CountRoots("Rock"), 1) << "without a warp the next spawn is half a second away";
    TheSpawner().SetSpawn(false);
    // The pending wait is at most 0.8 seconds, so it runs out here, and the warp part begins with
    // no wait left over.
    h.Seconds(1.0f);
    StartWarp(10.0f);
    TheSpawner().SetSpawn(true);
    h.Frames(10);
    // One rock from before the warp and ten from its ten frames. A drawn wait between 0.5 and 0.8
    // less one second is negative and becomes 0.
    EXPECT_EQ(CountRoots("Rock"), 11) << "a wait of 0 gives the next spawn to the next frame";
}

// The warp's 10 is added to the drawn speed, not multiplied with it: 3 to 5 becomes 13 to 15.
// Velocities point down, hence the minus sign when the speed is read.
TEST_F(SpawnerWarpTest, DuringAWarpObjectsFallFasterByTheSpeedFactor) {
    LoadWith(R"("velocityRange": [3, 5])");
    StartWarp(10.0f);
    TheSpawner().SetSpawn(true);
    h.Frames(20);
    int rocks = 0;
    for (rt::GameObject* root : h.engine().RootObjects()) {
        if (root->Name() != "Rock") continue;
        ++rocks;
        const float speed = -root->GetComponent<rt::Rigidbody2D>()->Velocity().y;
        EXPECT_GE(speed, 13.0f);
        EXPECT_LE(speed, 15.0f);
    }
    // Guards against a loop that found too few rocks to prove anything.
    EXPECT_GE(rocks, 10);
}

}  // namespace

namespace {

// What the run's summary counts as spawned: each copy by its row's kind, a group by its members.
class SpawnerTallyTest : public HazardScene {};

TEST_F(SpawnerTallyTest, EveryCopyCountsByItsRowsKindAndAGroupByItsMembers) {
    rt::Prefab::Define("test_rock",
                       R"({"name": "Rock", "components": [{"type": "Rigidbody2D", "gravityScale": 0}]})");
    rt::Prefab::Define("test_trio", R"({"name": "Trio", "tag": "shatterParent", "children": [
        {"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    // The first and third rows make the same rock and differ only in the tag, which separates
    // counting by row from counting by prefab. The high cap keeps spawning from stopping within
    // the 60 frames.
    Load("", R"(, "categoryPropabilities": {"list": [{"Key": 1, "Value": "NORMAL"}]},
        "normObjects": [{"spawnWeight": 2, "spawnOb": "test_rock", "spawnTag": "meteor"},
                        {"spawnWeight": 2, "spawnOb": "test_trio", "spawnTag": "canister"},
                        {"spawnWeight": 2, "spawnOb": "test_rock", "spawnTag": null}],
        "totalAmountNormalObjects": 1000, "invokeTimeRange": [0, 0])");
    rt::Random::Seed(2);
    BeginRun();
    h.Frames(60);
    const RunTally::Counts spawned = Manager().Tally().Spawned();
    const int rocks = CountRoots("Rock"), trios = CountRoots("Trio");
    ASSERT_GT(rocks, 0);
    ASSERT_GT(trios, 0);
    // Each Trio has three children and counts as three, under the tag of its row and not the
    // shatterParent tag of its prefab: 5 trios make 15 canisters.
    EXPECT_EQ(spawned.at("canister"), 3 * trios);
    EXPECT_GT(spawned.at("meteor"), 0);
    EXPECT_LT(spawned.at("meteor"), rocks) << "a row without a tag counts as nothing";
    // at() throws on a missing key, so these kinds must be present with a count of 0 even though
    // none was spawned.
    for (const char* kind : {"satellite", "ufo", "jelly", "laserGate"})
        EXPECT_EQ(spawned.at(kind), 0) << kind << ": every kind is listed";
}

}  // namespace
