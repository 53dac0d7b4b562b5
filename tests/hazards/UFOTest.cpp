/*
 * Checks a saucer's whole life: the path it draws, its timed flight along it, and the ways it
 * ends, by arriving, being shot down or crashing into the rocket. The path tests call
 * ReturnPathPoints repeatedly under fixed seeds, while the flight tests let frames run. Contacts
 * are either handed over through CollisionHappening with a chosen speed or arise from real
 * physics. The speed a weight needs comes from MeteorBehaviour::staticMinVelocity, static state
 * that the saucers share with the meteors, and the results are read from the spawner, the
 * manager's tally and the player.
 */
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hazards/HazardScene.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "hazards/UFO.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// A saucer carrying a money value of 6 (which it must not pay: only meteors and satellites pay) that bursts
// into two pieces ("Left" and "Right"), and the points of its paths: way points at heights 3, 1, 2 and -1
// (told apart by their x) and three end points.
std::string Saucer(float travelTime) {
    // The travel time covers the whole path, whatever its length, so a test picks the speed by
    // choosing both. The object's name is how the helpers below find the saucer.
    return R"({"name": "Saucer", "tag": "UFO", "position": [0, 6], "components": [
  {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
  {"type": "CircleCollider2D", "radius": 0.4},
  {"type": "AudioSource", "clip": "ufo_hum", "loop": true},
  {"type": "UFO", "timeTillBottom": )" +
           std::to_string(travelTime) + R"(, "shatteredUFO": "test_saucer_pieces", "force": 3},
  {"type": "GiveMoney", "money": 6}]})";
}
// The mass of 0.5 and the saucer's force of 3 together fix the launch speed checked further down.
constexpr const char* kPieces = R"({"name": "SaucerPieces", "children": [
  {"name": "Left", "position": [-0.3, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.5}]},
  {"name": "Right", "position": [0.3, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.5}]}]})";
// Way/Side and End/Down serve only the timed flight, where their distances come out as round
// numbers. The leading comma joins this text to the list from Partners().
const std::string kPoints = R"(,
  {"name": "UfoSounds", "children": [{"name": "Break", "components": [{"type": "AudioSource", "clip": "ufo_break"}]}]},
  {"name": "Way", "children": [{"name": "A", "position": [0, 3]}, {"name": "B", "position": [1, 1]},
                               {"name": "C", "position": [2, 2]}, {"name": "D", "position": [3, -1]},
                               {"name": "Side", "position": [-1.8, 3.6]}]},
  {"name": "End", "children": [{"name": "E0", "position": [-4, -7]}, {"name": "E1", "position": [4, -7]},
                               {"name": "E2", "position": [0, -9]}, {"name": "Down", "position": [-1.8, -6.4]}]})";

class UFOTest : public HazardScene {
  protected:
    void SetUp() override {
        rt::Prefab::Define("test_saucer", Saucer(15.0f));
        rt::Prefab::Define("test_saucer_pieces", kPieces);
        Load(Partners() + kPoints);
        BeginRun();
        h.Frame();
    }

    // The order of the paths is kept and matters: way points are considered in list order, and
    // with several end points the last one is never chosen.
    UFO::Points Points(const std::vector<std::string>& paths) {
        UFO::Points points;
        for (const std::string& p : paths)
            points.emplace_back(&h.Get(p));
        return points;
    }
    // A saucer as the spawner leaves it: counted, with its sound and the given lists.
    UFO& Spawn(const UFO::Points& way, const UFO::Points& ends) {
        // The lists are handed over before any frame runs, because the saucer draws its path when
        // it starts. The count is raised by hand since this copy does not come from the spawner.
        rt::GameObject& copy = rt::Prefab("test_saucer").Instantiate({0, 6, 0});
        TheSpawner().SetCurrentAmountOpponents(TheSpawner().CurrentAmountOpponents() + 1);
        UFO& ufo = *copy.GetComponent<UFO>();
        ufo.SetDestroySound(&h.Get<rt::AudioSource>("UfoSounds/Break"));
        ufo.SetWayPoints(&way);
        ufo.SetEndPoints(&ends);
        return ufo;
    }
    rt::Vec2 Position() { return h.Get<rt::Rigidbody2D>("Saucer").Position(); }
    // Saucers keep a pointer to their lists, as to the spawner's: the lists outlive them.
    const UFO::Points noWayPoints{};
    // Looks only for the saucer itself; its pieces have other names and may still be in the scene.
    bool Gone() { return h.Find("Saucer") == nullptr; }
    int TalliedUfos() { return Manager().Tally().Destroyed().at("ufo"); }
};

// The way points A to D all differ in height, so the heights alone tell which of them a path took.
std::vector<float> Heights(const std::vector<rt::Vec2>& path) {
    std::vector<float> heights;
    for (rt::Vec2 p : path)
        heights.push_back(p.y);
    return heights;
}

TEST_F(UFOTest, WayPointsAreTakenInOrderNeverClimbingAndTheLastEndPointIsNeverChosen) {
    const UFO::Points way = Points({"Way/A", "Way/B", "Way/C", "Way/D"});
    const UFO::Points ends = Points({"End/E0", "End/E1", "End/E2"});
    UFO& ufo = Spawn(way, ends);
    std::set<std::vector<float>> seen;
    std::set<float> endXs;
    // One saucer draws all the paths, and no frame runs, so it never flies. The seeds are fixed,
    // which makes the result repeatable, and 400 of them leave ample room for each combination of
    // four even draws to turn up.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        rt::Random::Seed(seed);
        std::vector<rt::Vec2> path;
        ufo.ReturnPathPoints(path);
        ASSERT_FALSE(path.empty());
        EXPECT_FLOAT_EQ(path.back().y, -7.0f) << "E2 at -9 is last in the list and never ends a path";
        endXs.insert(path.back().x);
        std::vector<float> heights = Heights(path);
        // The last entry is the end point; without it only the way points remain to be compared.
        heights.pop_back();
        for (size_t i = 1; i < heights.size(); ++i)
            EXPECT_LE(heights[i], heights[i - 1]) << "a way point above the last one taken is skipped";
        seen.insert(heights);
    }
    EXPECT_EQ(endXs, (std::set<float>{-4.0f, 4.0f}));
    // Points A, B and D are taken at 3, 1 and -1. C at 2 would mean climbing from 1, so it is left
    // out even when its draw succeeds.
    EXPECT_TRUE(seen.contains({3, 1, -1})) << "every draw above 0.5: 2 is skipped, as it lies above 1";
    EXPECT_TRUE(seen.contains({})) << "no way point taken: the end point alone";
    EXPECT_TRUE(seen.contains({3, 2, -1})) << "2 is taken when 1 was not";
    EXPECT_FALSE(seen.contains({1, 2}));
}

// Leaving out the last entry would leave nothing to choose from in a list of one, so here that
// single end point must be used.
TEST_F(UFOTest, WithOneEndPointEveryPathEndsThere) {
    const UFO::Points ends = Points({"End/E2"});
    UFO& ufo = Spawn(noWayPoints, ends);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        rt::Random::Seed(seed);
        std::vector<rt::Vec2> path;
        ufo.ReturnPathPoints(path);
        ASSERT_EQ(path.size(), 1u);
        EXPECT_EQ(path[0], (rt::Vec2{0, -9}));
    }
}

// The draw that decides whether the first way point is taken comes first when the saucer starts.
std::uint32_t SeedThatTakesTheFirstWayPoint() {
    // The search has no upper limit and ends at the first seed whose draw exceeds 0.5. Testing a
    // seed uses up its first number, so the caller must seed again with the result before the
    // saucer draws.
    for (std::uint32_t seed = 1;; ++seed) {
        rt::Random::Seed(seed);
        if (rt::Random::Range(0.0f, 1.0f) > 0.5f) return seed;
    }
}

TEST_F(UFOTest, ItFliesStraightLegsAtAnEvenSpeedAndLeavesQuietlyAtTheEnd) {
    // From (0, 6) to the way point (-1.8, 3.6), 3 units, then to (-1.8, -6.4), 10 more: 13 units
    // in 6.5 s.
    const UFO::Points way = Points({"Way/Side"});
    const UFO::Points ends = Points({"End/Down"});
    // Replaces the fixture's 15 s template, so it has to come before the spawn.
    rt::Prefab::Define("test_saucer", Saucer(6.5f));
    Spawn(way, ends);
    // The seed is set after the spawn but before the first frame, so the saucer's opening draw is
    // the one that was tested.
    rt::Random::Seed(SeedThatTakesTheFirstWayPoint());
    // 13 units in 6.5 s make 2 units a second, so the 3 units to the way point take 1.5 s.
    h.Seconds(1.5f);
    EXPECT_TRUE(h.Get<rt::AudioSource>("Saucer").IsPlaying()) << "the hum plays during the flight";
    // The body follows a physics step behind.
    EXPECT_NEAR(Position().x, -1.8f, 0.1f);
    EXPECT_NEAR(Position().y, 3.6f, 0.1f);
    // Another 3 s cover 6 units straight down, from 3.6 to -2.4. The last 4 units take 2 s, so the
    // 2.1 s further on end just after the arrival.
    h.Seconds(3.0f);
    EXPECT_NEAR(Position().x, -1.8f, 0.1f);
    EXPECT_NEAR(Position().y, -2.4f, 0.1f);
    EXPECT_TRUE(h.Get<UFO>("Saucer").IsMoving());
    h.Seconds(2.1f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(log.Count("Puff"), 1);
    EXPECT_EQ(TheSpawner().CurrentAmountOpponents(), 0);
    EXPECT_EQ(CountRoots("Left"), 0);
    EXPECT_EQ(Player().DestroyedObjects(), 0);
    // Unlike a jelly, a saucer that reaches its end plays its break sound, although it leaves no
    // pieces and counts for nothing.
    EXPECT_TRUE(h.Get<rt::AudioSource>("UfoSounds/Break").IsPlaying());
}

TEST_F(UFOTest, TheWeightTheShieldAndTheAuraShootItDownAndTheRocketCrashesIt) {
    struct Case {
        const char* partner;
        float speed;
        float leastSpeed;  // of the meteor created last
        bool warp;
        bool gone;
        bool pieces;  // also: counted as destroyed
    };
    // A weight must reach the least speed, so 12 against 12 passes and 11.9 fails, while a limit
    // of 0 lets even a resting weight through. A warp lifts the limit altogether, as the weight at
    // 1 shows. The rocket removes the saucer without pieces or a kill.
    const std::vector<Case> cases = {
        {"Weight", 12.0f, 12.0f, false, true, true},  {"Weight", 11.9f, 12.0f, false, false, false},
        {"Weight", 0.0f, 0.0f, false, true, true},    {"Weight", 1.0f, 12.0f, true, true, true},
        {"Shield", 0.0f, 12.0f, false, true, true},   {"Aura", 0.0f, 12.0f, false, true, true},
        {"Rocket", 30.0f, 12.0f, false, true, false}, {"Stranger", 30.0f, 12.0f, false, false, false},
    };
    const UFO::Points ends = Points({"End/E2"});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.partner) + " at " + std::to_string(k.speed) +
                     (k.warp ? " in a warp" : ""));
        // This is static and keeps its value from case to case, so it is set anew each time.
        MeteorBehaviour::staticMinVelocity = k.leastSpeed;
        if (k.warp) StartWarp(10.0f);
        const int destroyedBefore = Player().DestroyedObjects();
        const int talliedBefore = TalliedUfos();
        const int moneyBefore = Player().CurrentMoney();
        UFO& ufo = Spawn(noWayPoints, ends);
        h.Frame();
        ufo.CollisionHappening(ContactWith(k.partner, k.speed));
        h.Frame();
        EXPECT_EQ(Gone(), k.gone);
        // The pieces are counted among the root objects, because they do not stay under their
        // group.
        EXPECT_EQ(CountRoots("Left") + CountRoots("Right"), k.pieces ? 2 : 0);
        EXPECT_EQ(Player().DestroyedObjects() - destroyedBefore, k.pieces ? 1 : 0);
        EXPECT_EQ(TalliedUfos() - talliedBefore, k.pieces ? 1 : 0);
        EXPECT_EQ(TheSpawner().CurrentAmountOpponents(), k.gone ? 0 : 1);
        h.Seconds(1.2f);  // long enough for the coins to arrive
        EXPECT_EQ(Player().CurrentMoney(), moneyBefore) << "a saucer pays nothing, shot down or not";
        if (!k.gone) {
            const bool slowWeight = std::string(k.partner) == "Weight";
            EXPECT_EQ(h.Get<rt::Collider2D>("Saucer").IsTrigger(), slowWeight) << "too slow: passable";
            // Removes a survivor without a kill, so that the next case again starts with no saucer
            // and an opponent count of 0.
            h.Get<UFO>("Saucer").DestroyUFO(false);
        }
        // Pieces outlive their saucer; left in the scene, they would be added to the next case's
        // count.
        for (rt::GameObject* root : h.engine().RootObjects())
            if (root->Name() == "Left" || root->Name() == "Right") h.engine().Destroy(root);
        RocketBehaviour::ResetWarpState();
        h.Frame();
    }
}

TEST_F(UFOTest, ShotDownWithTheCountAtTheLimitKeepsItThere) {
    // At INT_MAX another increment would overflow, so the kill must leave the number as it is
    // while the saucer still goes.
    Player().SetDestroyedObjects(INT_MAX);
    const UFO::Points way;
    const UFO::Points ends = Points({"End/E2"});
    UFO& ufo = Spawn(way, ends);
    h.Frame();
    ufo.CollisionHappening(ContactWith("Shield", 0.0f));
    h.Frame();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Player().DestroyedObjects(), INT_MAX);
}

TEST_F(UFOTest, PiecesFlyOffAlongDiagonalsWithTheForceAndNoEmptyGroupStays) {
    const UFO::Points ends = Points({"End/E2"});
    Spawn(noWayPoints, ends).DestroyUFO(true);
    h.Frame();
    // Once the pieces have become roots of their own, their former parent has nothing left to hold
    // and must be gone too.
    EXPECT_EQ(CountRoots("SaucerPieces"), 0);
    int pieces = 0;
    for (rt::GameObject* root : h.engine().RootObjects()) {
        if (root->Name() != "Left" && root->Name() != "Right") continue;
        const rt::Vec2 v = root->GetComponent<rt::Rigidbody2D>()->Velocity();
        // An impulse of 3 on a mass of 0.5.
        EXPECT_FLOAT_EQ(std::fabs(v.x), 6.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.y), 6.0f);
        ++pieces;
    }
    EXPECT_EQ(pieces, 2);
}

TEST_F(UFOTest, FlyingIntoTheWeightOrTheRocketIsARealContact) {
    // Straight down from (0, 6) to (0, -9) in 15 s, one unit a second, through the resting weight
    // and then, in a second flight, into the rocket standing at (0, -5).
    const UFO::Points ends = Points({"End/E2"});
    h.Get<rt::Rigidbody2D>("Weight").SetPosition({0.0f, 2.0f});
    Spawn(noWayPoints, ends);
    // The saucer needs 4 s to sink from 6 to the weight at 2, so 5 s include the contact.
    h.Seconds(5.0f);
    EXPECT_TRUE(Gone()) << "no meteor yet: a weight at rest is fast enough";
    EXPECT_EQ(CountRoots("Left"), 1);

    // The weight is moved aside so that the second saucer can get past the height where the first
    // one broke.
    h.Get<rt::Rigidbody2D>("Weight").SetPosition({-3.0f, -5.0f});
    // With the steady burn switched off, the crash is the only thing left in this test that lowers
    // the fuel.
    Manager().SetLowerRate(0.0f);
    const float fuel = Manager().CurrentFuel();
    Spawn(noWayPoints, ends);
    // The rocket at -5 lies 11 units below the start, so it is met after about 11 s.
    h.Seconds(12.0f);
    EXPECT_TRUE(Gone());
    // The one Left still present comes from the first flight, and so does the single kill checked
    // next.
    EXPECT_EQ(CountRoots("Left"), 1) << "a crash leaves no pieces";
    EXPECT_EQ(Player().DestroyedObjects(), 1);
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), fuel - 10.0f) << "the rocket's UFO damage, once";
}

TEST_F(UFOTest, TheRunsSoundEventsReachTheHum) {
    const UFO::Points ends = Points({"End/E2"});
    Spawn(noWayPoints, ends);
    h.Frame();
    rt::AudioSource& hum = h.Get<rt::AudioSource>("Saucer");
    ASSERT_TRUE(hum.IsPlaying());
    Manager().PauseAllAudioEvent.Raise(true);
    EXPECT_TRUE(hum.IsPaused());
    Manager().PauseAllAudioEvent.Raise(false);
    EXPECT_TRUE(hum.IsPlaying());
    // Game over stops the hum outright, while the pause event above only suspends it and lets it
    // resume.
    Manager().GameOverEvent.Raise();
    EXPECT_FALSE(hum.IsPlaying());
    h.Get<UFO>("Saucer").DestroyUFO(false);
    h.Frame();
    // Nothing is asserted after this: the point is that raising the event does not call into the
    // destroyed saucer.
    Manager().GameOverEvent.Raise();  // the gone saucer took its handlers with it
}

}  // namespace
