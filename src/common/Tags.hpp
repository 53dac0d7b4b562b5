#pragma once

// The object tags of the game, as the scene data writes them. Every scene object bears one, and
// contact handlers branch on the other party's tag, so each name lives here once.
namespace Tags {

inline constexpr const char* kRocket = "rocket";
inline constexpr const char* kWeight = "weight";
inline constexpr const char* kShield = "shield";
inline constexpr const char* kHeadstartAura = "headstartAura";
inline constexpr const char* kMeteor = "meteor";
inline constexpr const char* kSatellite = "satellite";
inline constexpr const char* kUfo = "UFO";
inline constexpr const char* kJelly = "Jelly";
inline constexpr const char* kLaser = "Laser";
// Objects the magnet pulls towards the rocket.
inline constexpr const char* kCollect = "collect";
// The group that holds the pieces of a shattered hazard, or a group of pickups.
inline constexpr const char* kShatterParent = "shatterParent";
// What sets off a Destroyer.
inline constexpr const char* kDestructible = "Destructible";

}  // namespace Tags
