#pragma once

// The game's scenes, as their files in assets/scenes are named. Screens, the session and the
// simulator all move between them, so each name lives here once.
namespace SceneNames {

inline constexpr const char* kHome = "Startscreen";
inline constexpr const char* kBoosterSelection = "BoosterSelection";
inline constexpr const char* kRun = "RocketScene";

}  // namespace SceneNames
