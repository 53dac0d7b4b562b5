#include "common/ClassWideState.hpp"

#include <vector>

namespace {
// Filled while the program's globals are made, so kept in a function: its order among them is
// unknown.
std::vector<ClassWideState::Reset>& Resets() {
    static std::vector<ClassWideState::Reset> resets;
    return resets;
}
}  // namespace

bool ClassWideState::Add(Reset reset) {
    Resets().push_back(reset);
    return true;
}

void ClassWideState::ResetAll() {
    for (Reset reset : Resets())
        reset();
}
