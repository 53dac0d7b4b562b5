/*
 * Checks what breaks a meteor or satellite and what the break leaves behind: coins, the destroyed
 * count, the sound, the pieces and the spawner's count of normal objects. Most tests hand a
 * partner's collider straight to OnMeteorCollision, which gives exactly one contact at a known
 * speed, while two let the physics produce the contacts. Broken objects leave the scene at the end
 * of the frame and coins arrive later still, so a test runs a frame, and waits for the coins where
 * money matters, before it checks. Spawn raises the normal counter by hand, so the counter tests
 * can follow each slot until it is given back. A parameterised suite repeats the shattering near
 * the cap of that counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/HazardScene.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/SpriteRenderer.hpp"

namespace {

// The fields text lands right after the component's type, so it must start with a comma or be
// empty. The collider is a solid square 0.6 wide, centred on the object; the tests that let bodies
// touch rely on that size.
std::string MeteorTemplate(const std::string& name, const std::string& tag, const std::string& fields,
                           int money) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [
  {"type": "SpriteRenderer", "sprite": "meteor_small_1"},
  {"type": "Rigidbody2D", "gravityScale": 0},
  {"type": "PolygonCollider2D", "points": [[-0.3, -0.3], [0.3, -0.3], [0.3, 0.3], [-0.3, 0.3]]},
  {"type": "MeteorBehaviour")" +
           fields + R"(},
  {"type": "GiveMoney", "money": )" +
           std::to_string(money) + "}]}";
}

// Two pieces of a meteor, and two bits of satellite debris that are no hazard.
constexpr const char* kPieces = R"({"name": "Pieces", "tag": "shatterParent",
  "components": [{"type": "Despwan", "substract": false}], "children": [
  {"name": "P1", "tag": "meteor", "position": [-0.2, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "PolygonCollider2D", "points": [[-0.1, -0.1], [0.1, -0.1], [0, 0.1]]},
     {"type": "MeteorBehaviour", "destroyParent": true}]},
  {"name": "P2", "tag": "meteor", "position": [0.2, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "PolygonCollider2D", "points": [[-0.1, -0.1], [0.1, -0.1], [0, 0.1]]},
     {"type": "MeteorBehaviour", "destroyParent": true}]}]})";
// The bits have neither a collider nor a MeteorBehaviour, so no contact can break them and none of
// them takes the parent along. The group has to notice by itself that it is empty.
constexpr const char* kDebris = R"({"name": "Debris", "tag": "shatterParent",
  "components": [{"type": "Despwan", "substract": false}], "children": [
  {"name": "D1", "position": [-0.2, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
  {"name": "D2", "position": [0.2, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}]}]})";

// Each test gets its own scene and its own prefab definitions, since the base class forgets them
// when the fixture is destroyed.
class MeteorBehaviourTest : public HazardScene {
  protected:
    // The piece prefabs are defined under the names that the tests pass as shatteredVersion, so
    // they must exist before any meteor shatters.
    void SetUp() override {
        rt::Prefab::Define("test_pieces", kPieces);
        rt::Prefab::Define("test_debris", kDebris);
        Load(Partners());
        BeginRun();
        h.Frame();
    }

    // A meteor as the spawner leaves it: counted, with its kind's sound.
    MeteorBehaviour& Spawn(const std::string& fields = "", int money = 0, const std::string& tag = "meteor") {
        // Defining the same name anew on each call lets one test spawn meteors with different
        // fields.
        rt::Prefab::Define("test_meteor", MeteorTemplate("Meteor", tag, fields, money));
        rt::GameObject& copy = rt::Prefab("test_meteor").Instantiate({0, 0, 0});
        // Adds to the count instead of setting it, so several spawns in a row each hold a slot.
        // Without this step, the slot given back at the end would be one that was never taken.
        TheSpawner().SetCurrentAmountNormalObjects(TheSpawner().CurrentAmountNormalObjects() + 1);
        // The tag doubles as the key into the spawner's sounds, so it has to be "meteor" or
        // "satellite" to match an entry of the scene.
        TheSpawner().AssignAudioSource(copy, tag);
        // The reference is good only until the frame in which the meteor goes; tests that look at
        // it later hold an rt::Ref.
        return *copy.GetComponent<MeteorBehaviour>();
    }
    // Looks the object up by name, so a test that asks this needs a frame after the break, and no
    // other object of that name left over.
    bool Gone(const std::string& name = "Meteor") { return h.Find(name) == nullptr; }
    int Destroyed() { return Player().DestroyedObjects(); }
    // Coins fly for up to 1.0 s in this scene, so the amount is read after LetCoinsArrive.
    int Money() { return Player().CurrentMoney(); }
    // Long enough for every coin of a batch to arrive.
    void LetCoinsArrive() { h.Seconds(1.2f); }
};

// 17.9 against a least speed of 18 gives no hit, while exactly 18.0 does, and that single hit is
// enough to break the meteor.
TEST_F(MeteorBehaviourTest, TheWeightCountsOnlyAtOrAboveTheLeastSpeed) {
    MeteorBehaviour& meteor = Spawn(R"(, "minVelocity": 18)", 4);
    meteor.OnMeteorCollision(Partner("Weight", 17.9f));
    h.Frame();
    ASSERT_FALSE(Gone());
    EXPECT_EQ(meteor.CurrentNumHits(), 0);
    EXPECT_TRUE(h.Get<rt::Collider2D>("Meteor").IsTrigger()) << "too slow: it turns passable";
    // The same meteor is hit again after it has turned into a trigger, which shows that being
    // passable doesn't protect it from a fast weight.
    meteor.OnMeteorCollision(Partner("Weight", 18.0f));
    h.Frame();
    EXPECT_TRUE(Gone());
    LetCoinsArrive();
    EXPECT_EQ(Money(), 2) << "ceil(4 * 0.5)";
    EXPECT_EQ(Destroyed(), 0) << "only the shield, the aura and shattering count as destroyed";
}

TEST_F(MeteorBehaviourTest, EveryStepOfAStayingContactIsAHit) {
    // The weight rests on the meteor, moving fast sideways at every step: a hit per physics step.
    Spawn(R"(, "numOfHitsToDestroy": 3)");
    // A kinematic meteor isn't pushed away by the weight, so the contact lasts from step to step.
    h.Get<rt::Rigidbody2D>("Meteor").SetBodyType(rt::RigidbodyType2D::Kinematic);
    rt::Rigidbody2D& weight = h.Get<rt::Rigidbody2D>("Weight");
    // The weight has a radius of 0.2, so at a height of 0.45 it reaches down to 0.25 and overlaps
    // the meteor's top edge at 0.3 by 0.05.
    weight.SetPosition({0.0f, 0.45f});
    weight.SetVelocity({20.0f, 0.0f});
    int steps = 0;
    // The weight is put back before each step because its sideways speed would carry it off the
    // meteor. The limit of 10 ends the loop if no hits are counted.
    while (!Gone() && steps < 10) {
        weight.SetPosition({0.0f, 0.45f});
        h.engine().Step(rt::Time::kFixedDeltaTime);
        ++steps;
    }
    EXPECT_TRUE(Gone());
    // Three hits are needed and three steps suffice, so the first step of the contact counts like
    // the later ones.
    EXPECT_EQ(steps, 3);
}

// The meteor needs two hits, can shatter and carries money, yet a rocket or shield contact breaks
// it at once with no pieces and no coins.
TEST_F(MeteorBehaviourTest, TheRocketAndTheShieldBreakItAtOnceAndOthersAreIgnored) {
    struct Case {
        const char* partner;
        int destroyedCount;
        bool breaks;
    };
    // The aura raises the destroyed count even though the meteor survives outside a warp, so that
    // count and breaking are checked separately.
    for (const Case& k : {Case{"Rocket", 0, true}, Case{"Shield", 1, true}, Case{"Stranger", 0, false},
                          Case{"Aura", 1, false}}) {
        SCOPED_TRACE(k.partner);
        // The player data lives through all four cases, so only the difference belongs to the
        // current one.
        const int before = Destroyed();
        MeteorBehaviour& meteor =
            Spawn(R"(, "numOfHitsToDestroy": 2, "shatters": true, "shatteredVersion": "test_pieces")", 6);
        meteor.OnMeteorCollision(Partner(k.partner, 50.0f));
        EXPECT_EQ(meteor.CurrentNumHits(), 0) << "no hit is counted outside a warp";
        h.Frame();
        EXPECT_EQ(Gone(), k.breaks);
        EXPECT_EQ(Destroyed() - before, k.destroyedCount);
        EXPECT_EQ(CountRoots("Pieces"), 0);
        LetCoinsArrive();
        EXPECT_EQ(Money(), 0);
        // A surviving meteor is removed so that the next case doesn't find it under the same name.
        if (!Gone()) h.engine().Destroy(&h.Get("Meteor"));
        h.Frame();
    }
}

// The first aura contact makes one hit of two. The second breaks the meteor, and this time it
// shatters and pays, unlike a rocket or shield contact outside a warp.
TEST_F(MeteorBehaviourTest, DuringAWarpEveryContactIsAHit) {
    StartWarp(10.0f);
    MeteorBehaviour& meteor =
        Spawn(R"(, "numOfHitsToDestroy": 2, "shatters": true, "shatteredVersion": "test_pieces")", 7);
    meteor.OnMeteorCollision(Partner("Aura"));
    EXPECT_EQ(meteor.CurrentNumHits(), 1);
    EXPECT_EQ(Destroyed(), 1);
    meteor.OnMeteorCollision(Partner("Aura"));
    h.Frame();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Destroyed(), 3) << "1 per aura contact, 1 for the shatter";
    LetCoinsArrive();
    EXPECT_EQ(Money(), 4) << "ceil(7 * 0.5)";
}

// A thousand hits are required so that both meteors outlast the contact and their counters can
// still be read.
TEST_F(MeteorBehaviourTest, TwoMeteorsBumpingDuringAWarpBothCountAHit) {
    StartWarp(10.0f);
    rt::Prefab::Define("test_meteor",
                       MeteorTemplate("Meteor", "meteor", R"(, "numOfHitsToDestroy": 1000)", 0));
    rt::GameObject& left = rt::Prefab("test_meteor").Instantiate({-1, 0, 0});
    rt::GameObject& right = rt::Prefab("test_meteor").Instantiate({1, 0, 0});
    left.GetComponent<rt::Rigidbody2D>()->SetVelocity({4, 0});
    right.GetComponent<rt::Rigidbody2D>()->SetVelocity({-4, 0});
    // The facing edges start at -0.7 and 0.7 and close at 8 units per second, so they meet after
    // 1.4 / 8 = 0.175 s, well within the 0.3 s.
    h.Seconds(0.3f);
    EXPECT_GE(left.GetComponent<MeteorBehaviour>()->CurrentNumHits(), 1);
    EXPECT_GE(right.GetComponent<MeteorBehaviour>()->CurrentNumHits(), 1);
}

// Odd amounts show the rounding: 7 gives 3.5 and pays 4, and 1 still pays one coin. Nothing is
// spent here, so the total gold stays equal to the current money.
TEST_F(MeteorBehaviourTest, PayOutIsHalfTheMoneyRoundedUp) {
    for (const auto& [money, coins] : {std::pair{7, 4}, {5, 3}, {4, 2}, {1, 1}, {0, 0}}) {
        SCOPED_TRACE(money);
        const int before = Money();
        Spawn("", money).OnMeteorCollision(Partner("Weight", 30.0f));
        LetCoinsArrive();
        EXPECT_EQ(Money() - before, coins);
        EXPECT_EQ(Player().TotalGold(), Money());
    }
}

// StartParticle is called directly, so the effects are seen without any contact. Sprite, body and
// collider are switched off within the call, before any frame runs.
TEST_F(MeteorBehaviourTest, BreakingHidesItLeavesTheContactsAndPlaysTheSound) {
    MeteorBehaviour& meteor = Spawn();
    // The reference turns false once the object is destroyed, so it can be tested after the frame,
    // when the plain reference no longer may be used.
    const rt::Ref<rt::GameObject> object(&meteor.gameObject());
    meteor.StartParticle();
    EXPECT_FALSE(object->GetComponent<rt::SpriteRenderer>()->Enabled());
    EXPECT_FALSE(object->GetComponent<rt::Rigidbody2D>()->Simulated());
    EXPECT_FALSE(object->GetComponent<rt::Collider2D>()->Enabled());
    EXPECT_TRUE(h.Get<rt::AudioSource>("Sounds/MeteorBreak").IsPlaying());
    EXPECT_TRUE(object) << "the removal completes at the end of the frame";
    h.Frame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(h.Get<rt::AudioSource>("Sounds/MeteorBreak").IsPlaying()) << "the shared sound plays on";
}

// Normal counter over the life of a meteor that shatters: +1 spawn, +1 shatter, 0 when it goes,
// -1 when its last piece goes, -1 when the group goes.
TEST_F(MeteorBehaviourTest, AShatteringMeteorLeavesTheNormalCounterWhereItWas) {
    MeteorBehaviour& meteor = Spawn(R"(, "shatters": true, "shatteredVersion": "test_pieces", "force": 2)");
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 1);
    meteor.OnMeteorCollision(Partner("Weight", 30.0f));
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 2);
    ASSERT_NE(h.Find("Pieces/P1"), nullptr);
    // The test gave the sound only to the whole meteor, so the piece must have received it from
    // there.
    EXPECT_EQ(h.Get<MeteorBehaviour>("Pieces/P1").DestroySound(),
              &h.Get<rt::AudioSource>("Sounds/MeteorBreak"));
    for (const char* piece : {"Pieces/P1", "Pieces/P2"}) {
        // Each piece flies off diagonally with an impulse of force * (±1, ±1) on a mass of 1.
        const rt::Vec2 v = h.Get<rt::Rigidbody2D>(piece).Velocity();
        // The impulse of 2 on a mass of 1 gives a speed of 2 on each axis. Only the size is
        // compared, as the signs differ with the direction, and the pieces have no gravity to
        // change it.
        EXPECT_NEAR(std::abs(v.x), 2.0f, 1e-3f);
        EXPECT_NEAR(std::abs(v.y), 2.0f, 1e-3f);
    }
    // A null collider is a contact without a partner; the tests use it to break a piece directly.
    h.Get<MeteorBehaviour>("Pieces/P1").OnMeteorCollision(nullptr);
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 2) << "a piece that is not the last leaves it alone";
    EXPECT_NE(h.Find("Pieces"), nullptr);
    h.Get<MeteorBehaviour>("Pieces/P2").OnMeteorCollision(nullptr);
    h.Frames(2);
    EXPECT_EQ(h.Find("Pieces"), nullptr) << "the last piece takes the group with it";
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 0);
}

// Shatters at a field with `others` more meteors in it (the cap is 5): the pieces of each take a
// second slot only where one is free, so that the count never passes the cap, and once every
// group has gone the other meteors hold exactly theirs.
struct ShatterAtCount {
    // Meteors that are never touched and must still hold their slots at the end.
    int others;
    // Meteors broken within the same frame.
    int shatters;
    // Expected count after the shatter, untouched meteors included.
    int slotsWithThePieces;
};

class MeteorShatterCapTest : public MeteorBehaviourTest,
                             public ::testing::WithParamInterface<ShatterAtCount> {
  protected:
    // Two groups can share the name "Pieces", so they are found by tag. The pointers are collected
    // afresh on each call because groups disappear between frames.
    std::vector<rt::GameObject*> Groups() {
        std::vector<rt::GameObject*> groups;
        for (rt::GameObject* root : h.engine().RootObjects())
            if (root->CompareTag("shatterParent")) groups.push_back(root);
        return groups;
    }
};

TEST_P(MeteorShatterCapTest, PiecesTakeASecondSlotOnlyWhereOneIsFree) {
    const ShatterAtCount& k = GetParam();
    // The pointers are used before the next frame runs, while every meteor still exists.
    std::vector<MeteorBehaviour*> shattering;
    for (int i = 0; i < k.shatters; ++i)
        shattering.push_back(&Spawn(R"(, "shatters": true, "shatteredVersion": "test_pieces", "force": 2)"));
    for (int i = 0; i < k.others; ++i)
        Spawn();
    // All shatter before a frame runs, so each has to reckon with the slots the earlier ones just
    // took.
    for (MeteorBehaviour* meteor : shattering)
        meteor->OnMeteorCollision(Partner("Weight", 30.0f));
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), k.slotsWithThePieces);
    for (rt::GameObject* group : Groups())
        for (rt::Transform* piece : group->transform().Children())
            piece->gameObject().GetComponent<MeteorBehaviour>()->OnMeteorCollision(nullptr);
    h.Frames(2);
    ASSERT_TRUE(Groups().empty());
    // Each group gives back exactly what it held. With 3 others and 2 shattering, the count stays
    // at 5 through the shatter and ends at 3; giving back two slots per group would end at 1.
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), k.others);
}

// The expected count is the smaller of 5 and others + 2 * shatters: 0 and 2 give 4, 1 and 2 just
// reach 5, and 4 and 1 would need 6 but stay at 5.
INSTANTIATE_TEST_SUITE_P(Counts, MeteorShatterCapTest,
                         ::testing::Values(ShatterAtCount{0, 1, 2}, ShatterAtCount{3, 1, 5},
                                           ShatterAtCount{4, 1, 5}, ShatterAtCount{3, 2, 5},
                                           ShatterAtCount{1, 2, 5}, ShatterAtCount{0, 2, 4}));

// +1 spawn, 0 at the shatter, 0 when it goes, -1 when the group of debris goes.
TEST_F(MeteorBehaviourTest, AShatteringSatelliteLeavesTheCounterAndKeepsItsSound) {
    // Uses the meteor pieces instead of the debris because their MeteorBehaviour lets the test
    // look at the sound they were given.
    MeteorBehaviour& satellite =
        Spawn(R"(, "shatters": true, "shatteredVersion": "test_pieces")", 0, "satellite");
    satellite.OnMeteorCollision(Partner("Weight", 30.0f));
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 1);
    EXPECT_EQ(h.Get<MeteorBehaviour>("Pieces/P1").DestroySound(), nullptr) << "a satellite hands on no sound";
    EXPECT_TRUE(h.Get<rt::AudioSource>("Sounds/SatelliteBreak").IsPlaying());
    // The group is destroyed whole, with its pieces unbroken, and the slot must still come back.
    h.engine().Destroy(&h.Get("Pieces"));
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 0);
}

// Only the bits are destroyed, never the group itself. The second frame lets the group go after
// its children have left.
TEST_F(MeteorBehaviourTest, ADebrisGroupGoesWhenEmptyAndFreesItsSlot) {
    Spawn(R"(, "shatters": true, "shatteredVersion": "test_debris")", 0, "satellite")
        .OnMeteorCollision(Partner("Weight", 30.0f));
    h.Frame();
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 1);
    h.engine().Destroy(&h.Get("Debris/D1"));
    h.engine().Destroy(&h.Get("Debris/D2"));
    h.Frames(2);
    EXPECT_EQ(h.Find("Debris"), nullptr);
    EXPECT_EQ(TheSpawner().CurrentAmountNormalObjects(), 0);
}

// The meteor stays whole and the sound is started by hand, so the state changes checked here come
// from the raised events alone.
TEST_F(MeteorBehaviourTest, GameOverStopsAndPauseHoldsTheSharedSound) {
    Spawn();
    rt::AudioSource& sound = h.Get<rt::AudioSource>("Sounds/MeteorBreak");
    sound.Play();
    Manager().PauseAllAudioEvent.Raise(true);
    EXPECT_TRUE(sound.IsPaused());
    Manager().PauseAllAudioEvent.Raise(false);
    EXPECT_TRUE(sound.IsPlaying());
    Manager().GameOverEvent.Raise();
    EXPECT_FALSE(sound.IsPlaying());
}

// The first meteor is still in the scene when the second replaces its value, so the static holds
// the latest speed, not the lowest or the highest.
TEST_F(MeteorBehaviourTest, TheLatestMeteorSetsTheClassWideLeastSpeed) {
    Spawn(R"(, "minVelocity": 12)");
    EXPECT_EQ(MeteorBehaviour::staticMinVelocity, 12.0f);
    Spawn(R"(, "minVelocity": 21)");
    EXPECT_EQ(MeteorBehaviour::staticMinVelocity, 21.0f);
}

// The list starts with the group itself in it, so a size of 2 proves that old entries are dropped.
// A piece without children gives an empty list.
TEST_F(MeteorBehaviourTest, ChildrenListFollowsChildOrder) {
    rt::GameObject& group = rt::Prefab("test_pieces").Instantiate({0, 0, 0});
    std::vector<rt::GameObject*> children{&group};  // emptied first
    MeteorBehaviour::GetChildrenList(group, children);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->Name(), "P1");
    EXPECT_EQ(children[1]->Name(), "P2");
    std::vector<rt::GameObject*> none;
    MeteorBehaviour::GetChildrenList(*children[0], none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
