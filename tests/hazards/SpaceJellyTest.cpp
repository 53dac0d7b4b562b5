/*
 * Drops jellies into the hazard test scene and checks how they sink, chase, cling and burst. A
 * test either lets frames carry the jelly to its fate or hands it a contact directly through
 * OnCollisionEnter2D, which fixes the partner and, where it matters, the speed. The effects are
 * then read back from the jelly, the manager's burn rate and fuel bar, the spawner's opponent
 * count and the player's totals. SpaceJelly keeps its cling count and its tempo in static members,
 * so one jelly can affect the next, and several tests check that what a clinging jelly changes is
 * undone however it ends.
 */
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <string>
#include <vector>

#include "hazards/HazardScene.hpp"
#include "hazards/SpaceJelly.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/ui/Image.hpp"

namespace {

// A jelly carrying a money value of 4 (which it must not pay: only meteors and satellites pay) that sinks
// from (0, 3) to the despawn line at -6 in 9 s, one unit a second, with a range of 2 around it and three
// cling spots.
std::string JellyTemplate(float timeToBottom) {
    // The names are part of the fixture: the tests find the jelly and its lock-on sound by the
    // paths Jelly/LockOn and, once it clings, RocketShip/Jelly.
    return R"({"name": "Jelly", "tag": "Jelly", "position": [0, 3], "components": [
  {"type": "SpriteRenderer", "sprite": "jelly"},
  {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
  {"type": "CircleCollider2D", "radius": 0.36},
  {"type": "AudioSource", "clip": "jelly_cling", "loop": true},
  {"type": "SpaceJelly", "timeToBottom": )" +
           std::to_string(timeToBottom) + R"(, "attachTime": 3, "minVelocity": 10,
   "rocketPositions": [[-0.3, 0, 0], [0.3, 0, 0], [0, 0.4, 0]], "particleObject": "test_splat",
   "lockedOnJelly": "jelly_locked", "lockOnSound": "LockOn"},
  {"type": "GiveMoney", "money": 4}],
  "children": [{"name": "LockOn", "components": [{"type": "AudioSource", "clip": "jelly_lock"}]},
               {"name": "Range", "components": [{"type": "CircleCollider2D", "isTrigger": true, "radius": 2},
                                                 {"type": "JellyRange", "jelly": "."}]}]})";
}
// The jelly's particleObject names this prefab, and its root name is what the tests count to see
// that the effect appeared.
constexpr const char* kSplat = R"({"name": "Splat", "components": [
  {"type": "ParticleBurst", "sprite": "jelly_splat_1"}, {"type": "MeteorParticleObject"}]})";
// The text starts with a comma because it is appended to the object list that Partners() returns.
const std::string kSounds = R"(,
  {"name": "JellySounds", "children": [{"name": "Burst", "components": [{"type": "AudioSource", "clip": "jelly_burst"}]}]})";

// The fuel bar's fill while at least one jelly clings. It is compared for equality, so the bytes
// must match the game's colour exactly.
const rt::Color kPurple = rt::Color::FromBytes(124, 2, 180, 255);

class SpaceJellyTest : public HazardScene {
  protected:
    // Both prefabs are defined before a test can spawn a jelly, since the jelly refers to the
    // splat by name.
    void SetUp() override {
        rt::Prefab::Define("test_jelly", JellyTemplate(9.0f));
        rt::Prefab::Define("test_splat", kSplat);
        Load(Partners() + kSounds);
        // The rocket waits off to the side, out of every jelly's range, until a test brings it in.
        Rocket().SetPosition({3.0f, -5.0f});
        BeginRun();
        h.Frame();
    }

    rt::Rigidbody2D& Rocket() { return h.Get<rt::Rigidbody2D>("RocketShip"); }
    // A jelly as the spawner leaves it: counted, with its kind's sound.
    SpaceJelly& Spawn(rt::Vec3 at = {0, 3, 0}) {
        // Instantiating here bypasses the spawner, so the count is raised by hand; the tests that
        // expect it back at 0 rely on that. The returned reference dies with the jelly, which is
        // why tests keep a Ref to its object when they need to ask whether it is gone.
        rt::GameObject& copy = rt::Prefab("test_jelly").Instantiate(at);
        TheSpawner().SetCurrentAmountOpponents(TheSpawner().CurrentAmountOpponents() + 1);
        SpaceJelly& jelly = *copy.GetComponent<SpaceJelly>();
        jelly.SetDestroySound(&h.Get<rt::AudioSource>("JellySounds/Burst"));
        return jelly;
    }
    rt::GameObject* FindJelly() {
        for (rt::GameObject* root : h.engine().RootObjects())
            if (root->Name() == "Jelly") return root;
        for (rt::Transform* child : Rocket().transform().Children())
            if (child->gameObject().Name() == "Jelly") return &child->gameObject();
        return nullptr;
    }
    std::string SpriteName(SpaceJelly& jelly) {
        return jelly.GetComponent<rt::SpriteRenderer>()->GetSprite().Name();
    }
    rt::AudioSource& BurstSound() { return h.Get<rt::AudioSource>("JellySounds/Burst"); }
    // The fill takes the manager's current normal colour at the next fuel write above 30.
    rt::Color FillColourAfterAWrite() {
        // This really sets the fuel to 80, so a test that compares fuel levels must not call it in
        // between.
        Manager().SetCurrentFuel(80.0f);
        return h.Get<rt::Image>("Canvas/FuelBar/Base/Fill").GetColor();
    }
};

TEST_F(SpaceJellyTest, ItSinksToTheDespawnLineAndGoesQuietly) {
    SpaceJelly& jelly = Spawn();
    const rt::Ref<rt::GameObject> object(&jelly.gameObject());
    // Halfway through the 9 s the jelly has sunk 4.5 units, from 3 to -1.5. The later 4.7 s bring
    // the total to 9.2 s, just past its arrival at -6.
    h.Seconds(4.5f);
    EXPECT_NEAR(object->transform().Position().y, -1.5f, 0.1f);
    EXPECT_TRUE(jelly.IsSinking());
    h.Seconds(4.7f);
    EXPECT_FALSE(object);
    EXPECT_EQ(log.Count("Sploosh"), 1);
    EXPECT_EQ(TheSpawner().CurrentAmountOpponents(), 0);
    EXPECT_FALSE(BurstSound().IsPlaying()) << "removed at the bottom without its sound";
    EXPECT_EQ(CountRoots("Splat"), 1) << "the burst effect shows anyway";
    EXPECT_EQ(Player().DestroyedObjects(), 0);
}

TEST_F(SpaceJellyTest, TheRocketInRangeLocksItOnAndLeavingLetsItSinkOnAtItsFirstSpeed) {
    SpaceJelly& jelly = Spawn();
    h.Seconds(1.0f);  // at (0, 2)
    // From about (0, 2) the rocket is now 1.5 across and 1 down, a distance of about 1.8 and so
    // inside the range of 2.
    Rocket().SetPosition({1.5f, 1.0f});
    h.Frames(2);
    EXPECT_TRUE(jelly.InRange());
    EXPECT_EQ(jelly.FollowObject(), &h.Get("RocketShip"));
    EXPECT_EQ(SpriteName(jelly), "jelly_locked");
    EXPECT_TRUE(h.Get<rt::AudioSource>("Jelly/LockOn").IsPlaying()) << "the lock-on sound";
    EXPECT_FALSE(jelly.IsSinking());
    const rt::Vec2 lockedAt = jelly.transform().Position().xy();
    h.Frames(6);
    const rt::Vec2 chased = jelly.transform().Position().xy();
    EXPECT_GT(chased.x, lockedAt.x) << "it glides after the rocket";
    EXPECT_LT((rt::Vec2{1.5f, 1.0f} - chased).Magnitude(), (rt::Vec2{1.5f, 1.0f} - lockedAt).Magnitude());

    // Back at the waiting place the rocket is far outside the range, which must end the chase.
    Rocket().SetPosition({3.0f, -5.0f});
    h.Frames(2);
    EXPECT_FALSE(jelly.InRange());
    EXPECT_EQ(jelly.FollowObject(), nullptr);
    EXPECT_EQ(SpriteName(jelly), "jelly");
    EXPECT_TRUE(jelly.IsSinking());
    const float escapedAt = jelly.transform().Position().y;
    h.Seconds(2.0f);
    // Spreading the full 9 s over the shorter way left would show here: from a height of 1.9, 7.9
    // units in 9 s make only about 1.76 units in 2 s, outside the tolerance.
    EXPECT_NEAR(jelly.transform().Position().y, escapedAt - 2.0f, 0.1f) << "one unit a second, as before";
    const rt::Ref<rt::GameObject> object(&jelly.gameObject());
    // What is left of the way to -6, at one unit a second: escapedAt + 6 units less the 2 already
    // sunk, with 0.2 s to spare.
    h.Seconds(escapedAt + 6.0f - 2.0f + 0.2f);
    EXPECT_FALSE(object);
    EXPECT_FALSE(BurstSound().IsPlaying());
}

TEST_F(SpaceJellyTest, ClingingDoublesTheBurnUntilItBurstsAfterItsTime) {
    SpaceJelly& jelly = Spawn();
    const rt::Ref<rt::GameObject> object(&jelly.gameObject());
    // The rocket flies into the jelly's range; the jelly chases it the last bit of the way.
    Rocket().SetPosition({0.0f, 2.3f});
    // The number of frames the chase takes is left open; the limit of 60 only keeps a jelly that
    // never arrives from looping forever, and the assertion after it reports that case.
    for (int frame = 0; frame < 60 && !jelly.IsOnRocket(); ++frame)
        h.Frame();
    ASSERT_TRUE(jelly.IsOnRocket());
    h.Frame();  // the chase's next step starts the cling timer
    EXPECT_EQ(jelly.transform().Parent(), &Rocket().transform());
    EXPECT_EQ(jelly.transform().LocalPosition(), (rt::Vec3{-0.3f, 0, 0})) << "3 children, 3 spots: spot 0";
    // The burn rate starts at 0.5, and one clinging jelly doubles it to 1.
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 1.0f);
    EXPECT_EQ(SpaceJelly::countJellysOnRocket, 1);
    EXPECT_TRUE(h.Get<rt::AudioSource>("RocketShip/Jelly").IsPlaying()) << "the cling sound";
    EXPECT_EQ(FillColourAfterAWrite(), kPurple);

    // It rides along with the rocket.
    Rocket().transform().SetPosition({-1.0f, 0.0f, 0.0f});
    h.Frame();
    // The rocket's x of -1 plus the spot's local offset of -0.3 gives -1.3, so the jelly follows
    // as a child without any chase.
    EXPECT_NEAR(jelly.transform().Position().x, -1.3f, 1e-5f);
    EXPECT_NEAR(jelly.transform().Position().y, 0.0f, 1e-5f);

    // The 2.9 s and the single frame above stay just under the attach time of 3 s; the next 0.1 s
    // takes the timer past it.
    h.Seconds(2.9f);
    EXPECT_TRUE(object);
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 1.0f);
    h.Seconds(0.1f);
    EXPECT_FALSE(object) << "it bursts after its 3 s";
    EXPECT_TRUE(BurstSound().IsPlaying());
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 0.5f);
    EXPECT_EQ(SpaceJelly::countJellysOnRocket, 0);
    EXPECT_EQ(FillColourAfterAWrite(), rt::Color::White());
    EXPECT_EQ(Player().DestroyedObjects(), 0) << "the jelly's own time is no kill of the player's";
    EXPECT_NEAR(Manager().Tally().JellyClingSeconds(rt::Time::GameTime()), 3.0, 0.02);
    EXPECT_EQ(TheSpawner().CurrentAmountOpponents(), 0);
}

TEST_F(SpaceJellyTest, EachJellyTakesTheSpotTheRocketsChildCountGives) {
    // One extra child raises the rocket's count from 3 to 4, so the first jelly lands on a spot
    // other than 0.
    h.engine().CreateObject("Antenna").transform().SetParent(&Rocket().transform());
    std::vector<rt::Vec3> spots;
    for (int i = 0; i < 3; ++i) {
        SpaceJelly& jelly = Spawn({static_cast<float>(i) - 1.0f, 3, 0});
        // The rocket lands on each without a chase before: the cling timer starts at once.
        jelly.OnCollisionEnter2D(ContactWith("RocketShip"));
        spots.push_back(jelly.transform().LocalPosition());
    }
    // 4, 5 and 6 children before each jelly, 3 spots: spots 1, 2 and 0.
    EXPECT_EQ(spots, (std::vector<rt::Vec3>{{0.3f, 0, 0}, {0, 0.4f, 0}, {-0.3f, 0, 0}}));
    EXPECT_EQ(SpaceJelly::countJellysOnRocket, 3);
    // The doublings stack: 0.5, 1, 2, 4. When all three let go, three halvings lead back to
    // exactly 0.5.
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 4.0f) << "each clinging jelly doubles it once";
    h.Seconds(3.1f);
    EXPECT_EQ(SpaceJelly::countJellysOnRocket, 0);
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 0.5f) << "and halves it once";
}

TEST_F(SpaceJellyTest, TheWeightFastEnoughTheShieldAndTheAuraBurstIt) {
    struct Case {
        const char* partner;
        float speed;
        bool warp;
        bool bursts;
    };
    // The weight needs the template's minVelocity of 10, with 10 itself being enough, and a warp
    // does not lift that limit. The shield and the aura burst a jelly at any speed, even 0, while
    // an unrelated object does nothing even at 30.
    const std::vector<Case> cases = {
        {"Weight", 10.0f, false, true}, {"Weight", 9.9f, false, false}, {"Weight", 9.9f, true, false},
        {"Shield", 0.0f, false, true},  {"Aura", 0.0f, false, true},    {"Stranger", 30.0f, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.partner) + " at " + std::to_string(k.speed) +
                     (k.warp ? " in a warp" : ""));
        if (k.warp) StartWarp(10.0f);
        // The player's totals carry over from case to case, so each case compares against its own
        // starting values.
        const int destroyedBefore = Player().DestroyedObjects();
        const int moneyBefore = Player().CurrentMoney();
        SpaceJelly& jelly = Spawn();
        const rt::Ref<rt::GameObject> object(&jelly.gameObject());
        h.Frame();
        jelly.OnCollisionEnter2D(ContactWith(k.partner, k.speed));
        h.Frame();
        EXPECT_EQ(!object, k.bursts);
        EXPECT_EQ(Player().DestroyedObjects() - destroyedBefore, k.bursts ? 1 : 0);
        EXPECT_EQ(BurstSound().IsPlaying(), k.bursts);
        h.Seconds(1.2f);  // long enough for the coins to arrive
        EXPECT_EQ(Player().CurrentMoney(), moneyBefore) << "a jelly pays nothing, burst or not";
        if (object) {
            EXPECT_EQ(object->GetComponent<rt::Collider2D>()->IsTrigger(), std::string(k.partner) == "Weight")
                << "a slow weight makes it passable";
            // A survivor is removed by hand so that it cannot be mistaken for the next case's
            // jelly. Passing false keeps it out of the destroyed tally checked at the end.
            jelly.DestroyJelly(false);
        }
        // The sound and the warp outlast the jelly; left on, they would spoil the next case's
        // checks.
        BurstSound().Stop();
        RocketBehaviour::ResetWarpState();
        h.Frame();
    }
    // Six jellies were spawned, but only the three burst by the weight at 10, the shield and the
    // aura count.
    EXPECT_EQ(Manager().Tally().Destroyed().at("jelly"), 3);
}

TEST_F(SpaceJellyTest, TheShieldBurstingAClingingJellyBringsTheBurnBack) {
    SpaceJelly& jelly = Spawn();
    const rt::Ref<rt::GameObject> object(&jelly.gameObject());
    jelly.OnCollisionEnter2D(ContactWith("RocketShip"));
    h.Frame();
    ASSERT_FLOAT_EQ(Manager().LowerRate(), 1.0f);
    // The second contact reaches a jelly that is already a child of the rocket. Bursting it early
    // must undo the doubled burn just as the end of its own time does.
    jelly.OnCollisionEnter2D(ContactWith("Shield"));
    h.Frame();
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 0.5f);
    EXPECT_EQ(FillColourAfterAWrite(), rt::Color::White());
    EXPECT_FALSE(h.Find("RocketShip/Jelly")) << "gone from the rocket too";
}

TEST_F(SpaceJellyTest, AJellySinkingOutDoesNotClearAnotherOnesClinging) {
    SpaceJelly& clinging = Spawn({-1, 3, 0});
    clinging.OnCollisionEnter2D(ContactWith("RocketShip"));
    // A later jelly of a faster tempo, a second from the bottom.
    SpaceJelly::tempo.Reset();
    rt::Prefab::Define("test_jelly", JellyTemplate(1.0f));
    // This one starts 4 units to the left of the waiting rocket, out of its range, and so sinks
    // instead of chasing.
    SpaceJelly& sinking = Spawn({-1, -5, 0});
    const rt::Ref<rt::GameObject> sinker(&sinking.gameObject());
    // Long enough for the 1 s sink, yet well short of the 3 s after which the clinging jelly would
    // let go by itself.
    h.Seconds(1.5f);
    ASSERT_FALSE(sinker);
    EXPECT_TRUE(clinging.IsOnRocket());
    EXPECT_EQ(SpaceJelly::countJellysOnRocket, 1);
    EXPECT_EQ(FillColourAfterAWrite(), kPurple);
    EXPECT_FLOAT_EQ(Manager().LowerRate(), 1.0f);
}

TEST_F(SpaceJellyTest, AJellyThatGoesWithItsSceneWhileClingingLetsGo) {
    Spawn().OnCollisionEnter2D(ContactWith("RocketShip"));
    ASSERT_EQ(SpaceJelly::countJellysOnRocket, 1);
    // The static count survives a change of scene, so the jelly has to take itself off it when the
    // scene removes it, without a burst or a timer ending.
    h.LoadScene(R"({"objects": []})", "NextRun");
    h.Frame();
    EXPECT_EQ(SpaceJelly::countJellysOnRocket, 0) << "the next run starts with no jelly on the rocket";
}

TEST_F(SpaceJellyTest, BurstWithTheCountAtTheLimitKeepsItThere) {
    // One more kill would overflow a signed int, which is undefined behaviour, so the count must
    // stop at its limit.
    Player().SetDestroyedObjects(INT_MAX);
    SpaceJelly& jelly = Spawn();
    const rt::Ref<rt::GameObject> object(&jelly.gameObject());
    h.Frame();
    jelly.OnCollisionEnter2D(ContactWith("Shield", 0.0f));
    h.Frame();
    ASSERT_FALSE(object);
    EXPECT_EQ(Player().DestroyedObjects(), INT_MAX);
}

}  // namespace
