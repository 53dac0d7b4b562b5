#pragma once

#include <string>

#include "RunSceneFixture.hpp"

// The run scene with a rocket: its damage table, shield, warp aura and the damage overlay, and
// the four sounds it owns. `rocketExtras` adds components to the rocket (a comma-led list).
inline std::string RocketObjectsJson(const std::string& rocketExtras = "") {
    return R"(,
  {"name": "Overlay", "components": [{"type": "Canvas"}], "children": [
     {"name": "Damage", "components": [{"type": "Image", "color": [255, 59, 59, 0]}]}]},
  {"name": "RocketSounds", "children": [
     {"name": "Hit", "components": [{"type": "AudioSource", "clip": "hit"}]},
     {"name": "Laser", "components": [{"type": "AudioSource", "clip": "laser_hit"}]},
     {"name": "Hyper", "components": [{"type": "AudioSource", "clip": "hyperjump"}]},
     {"name": "Shard", "components": [{"type": "AudioSource", "clip": "shard"}]}]},
  {"name": "Rocket", "tag": "rocket", "components": [
     {"type": "RocketBehaviour", "shield": "Rocket/Shield", "WarpAura": "Rocket/Aura", "damageScreen": "Overlay/Damage",
      "damageDict": {"list": [{"Key": "meteor", "Value": 20}, {"Key": "satellite", "Value": 15}]},
      "rocketIsHit": "RocketSounds/Hit", "laserHitSound": "RocketSounds/Laser",
      "hyperjumpSound": "RocketSounds/Hyper", "shardSound": "RocketSounds/Shard"})" +
           rocketExtras + R"(],
   "children": [{"name": "Shield", "tag": "shield", "active": false},
                {"name": "Aura", "tag": "headstartAura", "active": false}]})";
}
