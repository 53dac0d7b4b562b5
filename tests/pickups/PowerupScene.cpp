/*
 * Builds the run scene shared by the powerup tests as one JSON text and carries out the small
 * actions tests take in it. The constructor prepares process-wide state (data path, input, prefab
 * definitions) and the destructor takes it down again. Load joins the fixed scene text with
 * booster slots generated by the helpers above it and hands the result to the harness. The helpers
 * write object names in one place and paths to those objects in another, so the two have to agree.
 * Load comes before the player and click methods, which work on what the scene holds.
 */
#include "pickups/PowerupScene.hpp"
#include "TestFiles.hpp"

#include <unistd.h>

#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/ui/Canvas.hpp"
#include "screens/SelectionScreen.hpp"

namespace {

// A square 0.6 wide. Without gravity it keeps the velocity DropMeteor gives it, so a test can work
// out where it will be.
constexpr const char* kMeteor = R"({"name": "Meteor", "tag": "meteor", "components": [
  {"type": "Rigidbody2D", "gravityScale": 0},
  {"type": "PolygonCollider2D", "points": [[-0.3, -0.3], [0.3, -0.3], [0.3, 0.3], [-0.3, 0.3]]},
  {"type": "MeteorBehaviour"}]})";

// The rocket's EMPCharge refers to this template by the name test_emp, under which the constructor
// defines it. It has a trigger and no renderer, so it senses hazards without drawing anything.
constexpr const char* kBlast = R"({"name": "Blast", "components": [
  {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2}, {"type": "EMP", "destructionTimer": 0.5}]})";

// One slot of the booster HUD: its buttons, icons and level marks under `slot`, at x `x`.
std::string BoosterSlot(const std::string& slot, int x) {
    // Both lists are filled in one pass, so that a slot has a button and an icon under the same
    // kind name; SlotTable relies on those names.
    std::string buttons, icons;
    for (const char* kind : {"REFUEL", "NUMSHIELDS", "HEADSTART", "NONE"}) {
        const std::string name = kind;
        const std::string method = name == "REFUEL"       ? "Refuel"
                                   : name == "NUMSHIELDS" ? "ActivateShield"
                                   : name == "HEADSTART"  ? "ActivateWarp"
                                                          : "";
        // An entry names object, component and method, as in "Manager:GameManager.Refuel" for
        // REFUEL. NONE has no method and gets an empty onClick list, so clicking it calls nothing.
        const std::string wiring = method.empty() ? "" : R"("Manager:GameManager.)" + method + R"(")";
        // A comma goes before every entry but the first. The position is an offset from the canvas
        // centre (540, 960): x -300 and y -700 give (240, 260), which is FirstSlotPoint(), and x
        // 300 gives SecondSlotPoint(). Moving the buttons without those points makes ClickAt miss.
        // The four buttons of a slot share one spot.
        buttons +=
            std::string(buttons.empty() ? "" : ",") + R"({"name": ")" + name +
            R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) +
            R"(, -700], "sizeDelta": [180, 180]}, {"type": "Image"}, {"type": "Button", "onClick": [)" +
            wiring + "]}]}";
        // As the scene data has them: only the empty slot's icon is on before the first frame.
        icons += std::string(icons.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "active": )" +
                 (name == "NONE" ? "true" : "false") +
                 R"(, "components": [{"type": "Image", "raycastTarget": false}]})";
    }
    // The marks L1 to L3 start switched off; SlotLevels lists them by these names.
    std::string levels;
    for (int i = 1; i <= 3; ++i)
        levels += std::string(i > 1 ? "," : "") + R"({"name": "L)" + std::to_string(i) +
                  R"(", "active": false, "components": [{"type": "Image", "raycastTarget": false}]})";
    // The group names Buttons, Icons and Levels become part of the paths that SlotTable and
    // SlotLevels write.
    return R"({"name": ")" + slot + R"(", "children": [
       {"name": "Buttons", "children": [)" +
           buttons + R"(]},
       {"name": "Icons", "children": [)" +
           icons + R"(]},
       {"name": "Levels", "children": [)" +
           levels + "]}]}";
}

// The tables of one slot for the booster behaviours.
std::string SlotTable(const std::string& slot, const std::string& part) {
    // Maps a kind to its object's path: for Slot1 and Icons, the key REFUEL gets
    // "Canvas/Boosters/Slot1/Icons/REFUEL". A kind added here needs its object in BoosterSlot too,
    // or the path leads nowhere.
    std::string entries;
    for (const char* kind : {"REFUEL", "NUMSHIELDS", "HEADSTART", "NONE"})
        entries += std::string(entries.empty() ? "" : ",") + R"({"Key": ")" + kind +
                   R"(", "Value": "Canvas/Boosters/)" + slot + "/" + part + "/" + kind + R"("})";
    return R"({"list": [)" + entries + "]}";
}

// The paths of a slot's level marks, lowest level first; the order in the list is what tells one
// level from the next.
std::string SlotLevels(const std::string& slot) {
    return R"(["Canvas/Boosters/)" + slot + R"(/Levels/L1", "Canvas/Boosters/)" + slot +
           R"(/Levels/L2", "Canvas/Boosters/)" + slot + R"(/Levels/L3"])";
}

}  // namespace

// The harness and the log capture exist before this body runs, but no scene does, so the data path
// is in place before a PlayerData is created. Input is reset because its state is static and a
// button held by an earlier test would otherwise still be down.
PowerupScene::PowerupScene() {
    dataDir_ = FreshTestDirectory();
    rt::Application::SetPersistentDataPath(dataDir_);
    rt::Input::Reset();
    rt::Prefab::Define("test_meteor", kMeteor);
    rt::Prefab::Define("test_emp", kBlast);
}

// Prefab definitions and input are static and outlive the fixture, so they are cleared here to
// keep them out of the next test. Templates that a test defined for itself go with them.
PowerupScene::~PowerupScene() {
    rt::Prefab::ForgetDefinitions();
    rt::Input::Reset();
    std::filesystem::remove_all(dataDir_);
}

// `extraObjects` is placed directly before the bracket that closes the object list, so without its
// leading comma the JSON does not parse. A test may call this more than once, for instance to
// start a further run after an upgrade.
void PowerupScene::Load(const std::string& extraObjects) {
    // Components refer to objects by their path from the root, so renaming an object means
    // changing each path to it, here, in the helpers and in the tests. The order of possibleBuffs
    // gives the buffs their numbers. The buffs start inactive and the damage overlay fully
    // transparent, so a test sees them change from off.
    h.LoadScene(R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Player", "components": [{"type": "PlayerData"}]},
  {"name": "Manager", "components": [{"type": "GameManager", "raisePercentage": 0,
     "moneyText": "Canvas/Money", "distanceText": "Canvas/Distance", "spawner": "Spawner",
     "gameOverObject": "Canvas/GameOver", "fuelBar": "Canvas/FuelBar", "fillColor": "Canvas/FuelBar/Base/Fill",
     "crashSound": "Sounds/Crash", "fuelLowSound": "Sounds/LowFuel", "useRefuelSound": "Sounds/Refuel",
     "possibleBuffs": ["Rocket/Magnet", "Rocket/Shield", "Rocket/EMPCharge"], "shieldObj": "Rocket/Shield"}]},
  {"name": "Spawner", "components": [{"type": "Spawner"}]},
  {"name": "Sounds", "children": [
     {"name": "Crash", "components": [{"type": "AudioSource", "clip": "crash"}]},
     {"name": "LowFuel", "components": [{"type": "AudioSource", "clip": "low_fuel", "loop": true}]},
     {"name": "Refuel", "components": [{"type": "AudioSource", "clip": "refuel"}]},
     {"name": "Hit", "components": [{"type": "AudioSource", "clip": "hit"}]},
     {"name": "Laser", "components": [{"type": "AudioSource", "clip": "laser_hit"}]},
     {"name": "Hyper", "components": [{"type": "AudioSource", "clip": "hyperjump"}]},
     {"name": "Shard", "components": [{"type": "AudioSource", "clip": "shard"}]},
     {"name": "ShieldHit", "components": [{"type": "AudioSource", "clip": "shield_hit"}]},
     {"name": "ShieldUp", "components": [{"type": "AudioSource", "clip": "shield_up"}]},
     {"name": "ShieldBreak", "components": [{"type": "AudioSource", "clip": "shield_break"}]},
     {"name": "Pickup", "components": [{"type": "AudioSource", "clip": "buff_pickup"}]}]},
  {"name": "Rocket", "tag": "rocket", "position": [0, -4], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
     {"type": "BoxCollider2D", "size": [0.5, 1]},
     {"type": "RocketBehaviour", "shield": "Rocket/Shield", "WarpAura": "Rocket/Aura",
      "damageScreen": "Canvas/Damage", "damageDict": {"list": [{"Key": "meteor", "Value": 20}, {"Key": "satellite", "Value": 15}]},
      "rocketIsHit": "Sounds/Hit", "laserHitSound": "Sounds/Laser", "hyperjumpSound": "Sounds/Hyper",
      "shardSound": "Sounds/Shard"}],
   "children": [
     {"name": "Shield", "tag": "shield", "active": false, "components": [
        {"type": "CircleCollider2D", "radius": 1},
        {"type": "Shield", "collideTags": ["meteor", "satellite"], "shieldHitSound": "Sounds/ShieldHit",
         "shieldActiveSound": "Sounds/ShieldUp", "shieldBreakSound": "Sounds/ShieldBreak", "pickupSound": "Sounds/Pickup"}]},
     {"name": "Aura", "tag": "headstartAura", "active": false},
     {"name": "Magnet", "active": false, "components": [
        {"type": "CircleCollider2D", "isTrigger": true},
        {"type": "MagnetField", "pullSpeed": 2, "field": "Rocket/Magnet", "pickupSound": "Sounds/Pickup"}]},
     {"name": "EMPCharge", "active": false, "components": [
        {"type": "EMPCharge", "blast": "test_emp", "pickupSound": "Sounds/Pickup"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Money", "components": [{"type": "Text"}]},
     {"name": "Distance", "components": [{"type": "Text"}]},
     {"name": "Pause", "components": [{"type": "Image"}]},
     {"name": "Damage", "components": [{"type": "Image", "color": [255, 59, 59, 0], "raycastTarget": false}]},
     {"name": "FuelBar", "components": [{"type": "FuelBar", "fuelSliders": ["Canvas/FuelBar/Base"]}], "children": [
        {"name": "Base", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100,
           "fillRect": "Canvas/FuelBar/Base/Fill"}], "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
     {"name": "Boosters", "components": [
        {"type": "BoosterButtons", "buttonsFirstSlot": )" +
                SlotTable("Slot1", "Buttons") + R"(, "buttonsSecondSlot": )" + SlotTable("Slot2", "Buttons") +
                R"(},
        {"type": "BoosterUseButtons", "iconsFirstSlot": )" +
                SlotTable("Slot1", "Icons") + R"(, "iconsSecondSlot": )" + SlotTable("Slot2", "Icons") +
                R"(, "levelsFirstSlot": )" + SlotLevels("Slot1") + R"(, "levelsSecondSlot": )" +
                SlotLevels("Slot2") + R"(}],
      "children": [)" +
                BoosterSlot("Slot1", -300) + "," + BoosterSlot("Slot2", 300) + R"(]},
     {"name": "GameOver", "active": false, "components": [{"type": "GameOverUI",
        "pause": "Canvas/Pause", "pointsText": "Canvas/GameOver/Points", "hudElement": "Canvas/FuelBar"}],
      "children": [{"name": "Points", "components": [{"type": "Text"}]}]}]})" +
                extraObjects + "]}");
}

// Writes the player's temporary items directly, without a purchase. Owned reads the same store, so
// a test can compare the count before and after a booster is used.
void PowerupScene::OwnBoosters(UpgradeTypes type, int count) {
    Player().TemporaryItemsOwned().SetItem(type, count);
}

int PowerupScene::Owned(UpgradeTypes type) {
    return Player().TemporaryItemsOwned().Item(type);
}

// Input takes screen positions, hence the conversion. Press and release each get a frame of their
// own: with no frame between them, no update would see the button held. A click therefore moves
// the game on by two frames.
void PowerupScene::ClickAt(rt::Vec2 canvasPoint) {
    const rt::Vec2 screen = rt::Canvas::CanvasToScreen(canvasPoint);
    rt::Input::MouseButton(0, true, screen);
    h.Frame();
    rt::Input::MouseButton(0, false, screen);
    h.Frame();
}

// The speed counts downwards: 2 gives the velocity (0, -2), and the default 0 leaves the meteor
// hanging where it is. The tag replaces the template's, so "satellite" yields the same body under
// another tag. No frame is run here; the caller advances the scene. The reference must not be used
// once the meteor has been destroyed.
rt::GameObject& PowerupScene::DropMeteor(rt::Vec2 at, float speed, const std::string& tag) {
    rt::GameObject& meteor = rt::Prefab("test_meteor").Instantiate({at.x, at.y, 0});
    meteor.SetTag(tag);
    meteor.GetComponent<rt::Rigidbody2D>()->SetVelocity({0, -speed});
    return meteor;
}
