/*
 * Builds the scene, the contact partners and the warp state that the hazard tests start from. The
 * constructor points the application at a new data directory before Load creates the scene, so
 * each test begins without saved progress from another. Load must come before the other helpers
 * that reach into the scene, because they look their objects up by name in the harness. BeginRun
 * and StartWarp then switch that scene into the state a test needs. Partner and ContactWith hand
 * out the other side of a contact without physics having to bring two bodies together.
 */
#include "hazards/HazardScene.hpp"
#include "TestFiles.hpp"

#include <unistd.h>

#include "hazards/LaserGate.hpp"
#include "hazards/MeteorBehaviour.hpp"
#include "hazards/SpaceJelly.hpp"
#include "hazards/UFO.hpp"
#include "run/HazardTempo.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/ui/Text.hpp"

// The members are already built when this body runs, but no scene is loaded yet, so the path is in
// place before Load creates the PlayerData object.
HazardScene::HazardScene() {
    dataDir_ = FreshTestDirectory();
    rt::Application::SetPersistentDataPath(dataDir_);
}

// Tests define their prefabs under fixed names, and the definitions would outlast the fixture
// because they belong to the class, not to the harness. This body runs before the members are
// destroyed, so the harness still exists while the directory is removed.
HazardScene::~HazardScene() {
    rt::Prefab::ForgetDefinitions();
    std::filesystem::remove_all(dataDir_);
}

// Both arguments are spliced into the JSON as raw text, so a non-empty one has to start with a
// comma: it follows a field or an object that is already there. An empty string adds nothing and
// leaves the JSON valid.
void HazardScene::Load(const std::string& extraObjects, const std::string& spawnerFields) {
    // References between objects are written as paths from the scene root, such as
    // "Canvas/FuelBar/Base/Fill", so renaming or moving an object means changing every path that
    // leads to it. The keys "meteor" and "satellite" in audioSourcesForSpawn are the same words
    // the tests use as tags when they ask for a break sound.
    h.LoadScene(R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Player", "components": [{"type": "PlayerData"}]},
  {"name": "Manager", "components": [{"type": "GameManager",
     "moneyText": "Canvas/Money", "distanceText": "Canvas/Distance", "spawner": "Spawner", "coinManager": "Coins",
     "gameOverObject": "Canvas/GameOver", "fuelBar": "Canvas/FuelBar", "fillColor": "Canvas/FuelBar/Base/Fill",
     "crashSound": "Sounds/Crash", "fuelLowSound": "Sounds/LowFuel", "useRefuelSound": "Sounds/Refuel"}]},
  {"name": "Spawner", "components": [{"type": "Spawner",
     "audioSourcesForSpawn": {"list": [{"Key": "meteor", "Value": "Sounds/MeteorBreak"},
                                       {"Key": "satellite", "Value": "Sounds/SatelliteBreak"}]})" +
                spawnerFields + R"(}]},
  {"name": "Coins", "components": [{"type": "CoinManager", "coinPrefab": "coin", "target": "Canvas/Money",
     "collectSoundPrefab": "coin_collect_sound", "audioParent": "Sounds", "maxNumCoins": 10,
     "minAnimationDuration": 0.5, "maxAnimationDuration": 1.0, "minYCurve": 0.5, "maxYCurve": 1.5,
     "easeType": "InOutSine"}]},
  {"name": "Sounds", "children": [
     {"name": "Crash", "components": [{"type": "AudioSource", "clip": "crash"}]},
     {"name": "LowFuel", "components": [{"type": "AudioSource", "clip": "low_fuel", "loop": true}]},
     {"name": "Refuel", "components": [{"type": "AudioSource", "clip": "refuel"}]},
     {"name": "MeteorBreak", "components": [{"type": "AudioSource", "clip": "meteor_break"}]},
     {"name": "SatelliteBreak", "components": [{"type": "AudioSource", "clip": "satellite_break"}]},
     {"name": "Hit", "components": [{"type": "AudioSource", "clip": "hit"}]},
     {"name": "Laser", "components": [{"type": "AudioSource", "clip": "laser_hit"}]},
     {"name": "Hyper", "components": [{"type": "AudioSource", "clip": "hyperjump"}]},
     {"name": "Shard", "components": [{"type": "AudioSource", "clip": "shard"}]}]},
  {"name": "RocketShip", "tag": "rocket", "position": [0, -5], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
     {"type": "CircleCollider2D", "radius": 0.3},
     {"type": "RocketBehaviour", "shield": "RocketShip/Shield", "WarpAura": "RocketShip/Aura",
      "damageScreen": "Canvas/Damage", "damageDict": {"list": [{"Key": "meteor", "Value": 20}, {"Key": "satellite", "Value": 15}]},
      "rocketIsHit": "Sounds/Hit", "laserHitSound": "Sounds/Laser", "hyperjumpSound": "Sounds/Hyper",
      "shardSound": "Sounds/Shard"},
     {"type": "RocketControls", "xLeftBound": -3, "xRightBound": 3, "yDownBound": -6, "yUpBound": 6,
      "shockDisplay": "RocketShip/Shock"}],
   "children": [{"name": "Shield", "tag": "shield", "active": false},
                {"name": "Aura", "tag": "headstartAura", "active": false},
                {"name": "Shock", "active": false}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Money", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
        "anchoredPosition": [-160, -90], "sizeDelta": [200, 80]}, {"type": "Text"}]},
     {"name": "Distance", "components": [{"type": "Text"}]},
     {"name": "Pause", "components": [{"type": "Image"}]},
     {"name": "Damage", "components": [{"type": "Image", "color": [255, 59, 59, 0]}]},
     {"name": "FuelBar", "components": [{"type": "FuelBar", "fuelSliders": ["Canvas/FuelBar/Base"]}], "children": [
        {"name": "Base", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100,
           "fillRect": "Canvas/FuelBar/Base/Fill"}], "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
     {"name": "GameOver", "active": false, "components": [{"type": "GameOverUI",
        "pause": "Canvas/Pause", "pointsText": "Canvas/GameOver/Points", "hudElement": "Canvas/FuelBar"}],
      "children": [{"name": "Points", "components": [{"type": "Text"}]}]}]})" +
                extraObjects + "]}");
}

// Needs a loaded scene, since both objects are looked up there. With no spawn tables in the scene,
// switching spawning on releases nothing by itself, so a test's own objects are the only hazards.
void HazardScene::BeginRun() {
    Manager().SetConsumeFuel(true);
    TheSpawner().SetSpawn(true);
}

// The headstart item is handed over before the warp is switched on, and the speed factor is set
// last so that it replaces whatever the start of the warp left there.
void HazardScene::StartWarp(float speedFactor) {
    Player().TemporaryItemsOwned().SetItem(UpgradeTypes::HEADSTART, 1);
    // The rocket eases the factor up in steps this far apart: here it takes one and then holds.
    RocketBehaviour::waitTime = 1000.0f;
    RocketBehaviour::SetIsWarpActive(true);
    // A failed ASSERT leaves only this function, so the calling test would run on without a warp;
    // the failure is still reported.
    ASSERT_TRUE(RocketBehaviour::IsWarpActive());
    RocketBehaviour::SetCurrentWarpSpeedFactor(speedFactor);
}

// The text starts with a comma because Load appends it after the Canvas object. The closest
// centres, counting RocketShip at (0, -5), are 3 apart, against radii of at most 0.3 and 0.2.
// "Shield" and "Aura" are also names of children of RocketShip, but those have no body or
// collider, so the contact helpers need these root objects.
const std::string& HazardScene::Partners() {
    static const std::string partners = R"(,
  {"name": "Weight", "tag": "weight", "position": [-3, -5], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"name": "Rocket", "tag": "rocket", "position": [3, -3], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"name": "Shield", "tag": "shield", "position": [-3, 5], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"name": "Aura", "tag": "headstartAura", "position": [3, 5], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"name": "Stranger", "tag": "Untagged", "position": [0, 5], "components": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]})";
    return partners;
}

// The speed is written to the body itself, so it stays there after the call; a later call with the
// default 0 brings the partner to rest again. The collider is asked for by its base type, which
// finds the CircleCollider2D.
rt::Collider2D* HazardScene::Partner(const std::string& name, float speed) {
    h.Get<rt::Rigidbody2D>(name).SetVelocity({speed, 0});
    return h.Get(name).GetComponent<rt::Collider2D>();
}

// Fills in the three fields that describe the other party, all taken from the same collider so
// that they agree. The named object must have a collider, as each of the Partners() does, because
// the pointer is used at once.
rt::Collision2D HazardScene::ContactWith(const std::string& name, float speed) {
    rt::Collider2D* collider = Partner(name, speed);
    rt::Collision2D collision;
    collision.collider = collider;
    collision.rigidbody = collider->AttachedRigidbody();
    collision.gameObject = &collider->gameObject();
    return collision;
}

// Reads the text on the HUD, not the amount in the player data, so a test can check the two
// separately.
std::string HazardScene::MoneyLabel() {
    return h.Get<rt::Text>("Canvas/Money").GetText();
}

// Counts copies that share a name, which a lookup by name can't do. Children are left out: with
// Partners() loaded, "Shield" gives 1 although RocketShip has a child of that name too.
int HazardScene::CountRoots(const std::string& name) {
    int n = 0;
    // The comparison yields 0 or 1, which is added to the count.
    for (rt::GameObject* root : h.engine().RootObjects())
        n += root->Name() == name;
    return n;
}
