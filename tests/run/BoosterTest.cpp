/*
 * Plays the booster slots of a run through real clicks and checks their effect on fuel, shield and
 * warp, the number still owned, and the marks, icons and buttons shown. StartRun chooses the
 * slots, loads the scene, hands out boosters and runs one frame; a test then clicks a slot's
 * screen point and reads the game state and the log. Slots, tank size, refuel percentage and warp
 * state are reached through static members, so each test sets those it depends on before it loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pickups/PowerupScene.hpp"
#include "run/BoosterButtons.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/ui/Button.hpp"
#include "screens/SelectionScreen.hpp"

namespace {

class BoosterTest : public PowerupScene {
  protected:
    // The slots are taken before the run scene is made, as the selection screen does; the player
    // owns `owned` of each kind taken.
    void StartRun(UpgradeTypes first, UpgradeTypes second, int owned = 0) {
        // The choice is made through a static call and is therefore there when Load builds the
        // scene.
        BoosterSlots::Set({first, second});
        Load();
        // An empty slot has no booster to count. The amounts are set after loading, and the frame
        // that follows lets the slots show them before a test looks or clicks.
        for (const UpgradeTypes kind : {first, second})
            if (kind != UpgradeTypes::NONE) OwnBoosters(kind, owned);
        h.Frame();
    }
    // Slots count from 1, so slot 1, part Levels and name L2 give Canvas/Boosters/Slot1/Levels/L2.
    rt::GameObject& Part(int slot, const std::string& part, const std::string& name) {
        return h.Get("Canvas/Boosters/Slot" + std::to_string(slot) + "/" + part + "/" + name);
    }
    // The result follows the order of the names. It reads each object's own active flag, so a
    // hidden parent would not show up here.
    std::vector<bool> Shown(int slot, const std::string& part, const std::vector<std::string>& names) {
        std::vector<bool> shown;
        for (const std::string& name : names)
            shown.push_back(Part(slot, part, name).ActiveSelf());
        return shown;
    }
    // One mark is lit for each booster left, from L1 on: two left read true, true, false.
    std::vector<bool> Marks(int slot) { return Shown(slot, "Levels", {"L1", "L2", "L3"}); }
    bool Interactable(int slot, const std::string& kind) {
        return Part(slot, "Buttons", kind).GetComponent<rt::Button>()->Interactable();
    }
};

TEST_F(BoosterTest, TheRunRecordsTheCoinsAndBoostersItBeganWith) {
    Load();
    const std::vector<std::string> keys{"currentMoney", "numShields", "refuels", "headstarts"};
    EXPECT_EQ(Manager().BeforeRun().Keys(), keys);
    Player().SetCurrentMoney(140);
    OwnBoosters(UpgradeTypes::REFUEL, 3);
    OwnBoosters(UpgradeTypes::NUMSHIELDS, 1);
    OwnBoosters(UpgradeTypes::HEADSTART, 2);
    // The second load begins a new run with the amounts just set. Its values follow the key order
    // above, coins, shields, refuels, headstarts, and not the order in which they were handed out.
    Load();
    EXPECT_EQ(Manager().BeforeRun().Values(), (std::vector<int>{140, 1, 3, 2}));
}

TEST_F(BoosterTest, ARefuelAddsItsShareOfTheTankUpToTheCapacity) {
    struct Case {
        float capacity, percent, before, after;
    };
    // The share is taken from the capacity and not from the fuel left: 20 percent of 120 is 24, so
    // 50 becomes 74. In the third case 95 + 10 would be 105 and stops at 100.
    for (const Case& k :
         {Case{100, 10, 50, 60}, Case{120, 20, 50, 74}, Case{100, 10, 95, 100}, Case{100, 10, 100, 100}}) {
        SCOPED_TRACE(std::to_string(k.capacity) + " tank, " + std::to_string(k.before) + " in it");
        // Capacity and percentage are set before the scene is loaded, the fuel level only after
        // it, so that starting the run cannot overwrite the level under test.
        GameManager::StartFuel = k.capacity;
        GameManager::RefuelPercent = k.percent;
        StartRun(UpgradeTypes::REFUEL, UpgradeTypes::NONE, 2);
        Manager().SetCurrentFuel(k.before);
        // The message of the previous case must not satisfy the log check of this one.
        log.Clear();
        ClickAt(FirstSlotPoint());
        EXPECT_FLOAT_EQ(Manager().CurrentFuel(), k.after);
        EXPECT_EQ(Owned(UpgradeTypes::REFUEL), 1) << "used up even into a full tank";
        EXPECT_TRUE(h.Get<rt::AudioSource>("Sounds/Refuel").IsPlaying());
        EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Refueled"));
        EXPECT_EQ(Marks(1), (std::vector<bool>{true, false, false}));
    }
}

TEST_F(BoosterTest, APressWithNothingLeftOnlyLogs) {
    struct Case {
        UpgradeTypes kind;
        const char* message;
    };
    for (const Case& k :
         {Case{UpgradeTypes::REFUEL, "Can't Refuel"}, Case{UpgradeTypes::NUMSHIELDS, "No shields available"},
          Case{UpgradeTypes::HEADSTART, "No Hyperjump available"}}) {
        SCOPED_TRACE(k.message);
        // Nothing is owned from the start, yet the button still takes the press, as the logged
        // message shows. A button is found disabled further down, after the last booster of its
        // slot has been used in the run.
        StartRun(k.kind, UpgradeTypes::NONE);
        // A half full tank makes an unwanted refuel visible; a full one would hide it behind the
        // capacity limit.
        Manager().SetCurrentFuel(50.0f);
        ClickAt(FirstSlotPoint());
        EXPECT_TRUE(log.Contains(rt::LogLevel::Information, k.message));
        EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 50.0f);
        EXPECT_FALSE(h.Get("Rocket/Shield").ActiveSelf());
        EXPECT_FALSE(RocketBehaviour::IsWarpActive());
        EXPECT_EQ(Owned(k.kind), 0);
    }
}

TEST_F(BoosterTest, TheShieldBoosterSwitchesTheShieldOnButNotASecondTime) {
    StartRun(UpgradeTypes::HEADSTART, UpgradeTypes::NUMSHIELDS, 2);
    ClickAt(SecondSlotPoint());
    EXPECT_TRUE(h.Get("Rocket/Shield").ActiveSelf());
    EXPECT_TRUE(h.Get<rt::AudioSource>("Sounds/ShieldUp").IsPlaying());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "Shield used"));
    EXPECT_EQ(Owned(UpgradeTypes::NUMSHIELDS), 1);
    EXPECT_EQ(Marks(2), (std::vector<bool>{true, false, false}));

    // One shield booster is still owned, but the shield is already on. The press is refused with
    // the same message as when none is left, and the button stays enabled.
    ClickAt(SecondSlotPoint());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Information, "No shields available"));
    EXPECT_EQ(Owned(UpgradeTypes::NUMSHIELDS), 1) << "the shield is on: nothing is used up";
    EXPECT_TRUE(Interactable(2, "NUMSHIELDS"));
}

TEST_F(BoosterTest, TwoQuickHeadstartPressesStartOneWarp) {
    StartRun(UpgradeTypes::HEADSTART, UpgradeTypes::NONE, 3);
    // No frame runs between the two clicks in this test, so the second must already find the warp
    // active. It costs nothing: of three headstarts two are left.
    ClickAt(FirstSlotPoint());
    ClickAt(FirstSlotPoint());
    EXPECT_TRUE(RocketBehaviour::IsWarpActive());
    EXPECT_EQ(Owned(UpgradeTypes::HEADSTART), 2);
    EXPECT_EQ(log.Count("Warp Already Active"), 1);
    EXPECT_EQ(log.Count("Headstart activated"), 1);
    EXPECT_EQ(Marks(1), (std::vector<bool>{true, true, false}));
}

TEST_F(BoosterTest, EachSlotShowsTheButtonAndIconOfItsBooster) {
    BoosterSlots::Set({UpgradeTypes::REFUEL, UpgradeTypes::NONE});
    Load();
    OwnBoosters(UpgradeTypes::REFUEL, 2);
    // This mark is lit by hand before the frame. If the frame refreshed the marks of an empty slot
    // too, it would be switched off again and the last check would fail.
    Part(2, "Levels", "L2").SetActive(true);
    h.Frame();
    const std::vector<std::string> kinds{"REFUEL", "NUMSHIELDS", "HEADSTART", "NONE"};
    EXPECT_EQ(Shown(1, "Buttons", kinds), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Shown(2, "Buttons", kinds), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Shown(1, "Icons", kinds), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Shown(2, "Icons", kinds), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Marks(1), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Marks(2), (std::vector<bool>{false, true, false})) << "an empty slot's marks are left alone";
}

TEST_F(BoosterTest, TheLastBoosterOfASlotHidesItsMarksAndDisablesItsButton) {
    StartRun(UpgradeTypes::NUMSHIELDS, UpgradeTypes::REFUEL, 2);
    Manager().SetCurrentFuel(20.0f);
    // Two refuels of 10 each take the fuel from 20 to 40 and the count from 2 to 0. The button
    // must stay enabled after the first.
    ClickAt(SecondSlotPoint());
    EXPECT_TRUE(Interactable(2, "REFUEL"));
    ClickAt(SecondSlotPoint());
    EXPECT_EQ(Owned(UpgradeTypes::REFUEL), 0);
    EXPECT_FALSE(Interactable(2, "REFUEL"));
    EXPECT_EQ(Marks(2), (std::vector<bool>{false, false, false}));
    // A third press would show up either as more fuel or as the refusal message. Neither appears,
    // so the press never got as far as the booster logic.
    ClickAt(SecondSlotPoint());
    EXPECT_FLOAT_EQ(Manager().CurrentFuel(), 40.0f) << "the disabled button takes no press";
    EXPECT_FALSE(log.Contains(rt::LogLevel::Information, "Can't Refuel"));
    EXPECT_EQ(h.Get<BoosterButtons>("Canvas/Boosters").TimesUsed(UpgradeTypes::REFUEL), 2);
}

TEST_F(BoosterTest, ABoosterUsedUpOutsideTheSlotsIsReported) {
    StartRun(UpgradeTypes::REFUEL, UpgradeTypes::NONE);
    OwnBoosters(UpgradeTypes::HEADSTART, 1);
    // The warp is started directly and no slot holds a headstart. It still starts; the slots can
    // only report that they do not know the booster.
    Manager().ActivateWarp();
    EXPECT_TRUE(RocketBehaviour::IsWarpActive());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "The booster is not in the boostersTaken array"));
}

}  // namespace
