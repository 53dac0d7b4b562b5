#include "common/ClassWideState.hpp"

#include <vector>

#include "runtime/core/Random.hpp"

namespace {
// Filled while the program's globals are made, so kept in a function: its order among them is
// unknown.
std::vector<ClassWideState::Reset>& Resets() {
    static std::vector<ClassWideState::Reset> resets;
    return resets;
}
}  // namespace

// The engine's random stream, which the engine cannot register itself (it knows nothing of this
// registry): it starts again from a new process's seed, so that what one session or test drew
// does not decide what the next one draws.
[[maybe_unused]] const bool kRandomResetRegistered =
    ClassWideState::Add([] { rt::Random::Seed(rt::Random::kFirstSeed); });

bool ClassWideState::Add(Reset reset) {
    Resets().push_back(reset);
    return true;
}

void ClassWideState::ResetAll() {
    for (Reset reset : Resets())
        reset();
}
