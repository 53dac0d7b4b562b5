/*
 * Spawns objects from template text and runs the engine forward by a length of time.
 */
#include "runtime/Harness.hpp"

#include <cmath>

#include "runtime/Prefab.hpp"

namespace rt {

GameObject& Harness::Spawn(const std::string& templateJson, Vec3 position, const std::string& name) {
    Prefab::Define(name, templateJson);
    return engine_.Instantiate(Prefab(name), position);
}

void Harness::Seconds(float seconds) {
    const float step = clock_.NextFrameSeconds();
    // Rounds to the nearest whole frame: 0.5 seconds at a step of 0.02 runs 25.
    const int frames = static_cast<int>(std::lround(seconds / step));
    Frames(frames);
}

}  // namespace rt
