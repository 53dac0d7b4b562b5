/*
 * Gives an engine its own scratch data directory and steps it by whole frames, turning a span of
 * seconds into a frame count.
 */
#include "runtime/harness/Harness.hpp"

#include <cmath>

#include <unistd.h>

#include "runtime/core/Application.hpp"
#include "runtime/data/Prefab.hpp"

namespace rt {
namespace {
// Numbers the harnesses of one process, whose shared process id would otherwise give them the same
// directory.
int harnessCount = 0;
}

Harness::Harness(EngineConfig config)
    : engine_(std::move(config)),
      dataDirectory_(std::filesystem::temp_directory_path() /
                     ("skorrwind-test-" + std::to_string(getpid()) + "-" + std::to_string(++harnessCount))) {
    std::filesystem::create_directories(dataDirectory_);
    Application::SetPersistentDataPath(dataDirectory_);
}

Harness::~Harness() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory_, ignored);
}

GameObject& Harness::Spawn(const std::string& templateJson, Vec3 position, const std::string& name) {
    Prefab::Define(name, templateJson);
    return Prefab(name).Instantiate(position);
}

void Harness::Seconds(float seconds) {
    const float step = clock_.NextFrameSeconds();
    // Rounds to the nearest frame, as truncation could lose one to float error: 0.5 s at 1/60 s
    // gives 30.
    const int frames = static_cast<int>(std::lround(seconds / step));
    Frames(frames);
}

}  // namespace rt
