#include "run/HazardTempo.hpp"

#include <algorithm>
#include <vector>

#include "common/ClassWideState.hpp"

namespace {
// The hazard classes' tempos are made with the program's globals, so the list is kept in a
// function: its order among them is unknown.
std::vector<HazardTempo*>& AllTempos() {
    static std::vector<HazardTempo*> tempos;
    return tempos;
}

[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add([] {
    for (HazardTempo* tempo : AllTempos())
        tempo->Reset();
});
}  // namespace

HazardTempo::HazardTempo(float minimumTime, float divisor) : minimumTime(minimumTime), divisor(divisor) {
    AllTempos().push_back(this);
}

HazardTempo::~HazardTempo() {
    std::vector<HazardTempo*>& tempos = AllTempos();
    tempos.erase(std::remove(tempos.begin(), tempos.end(), this), tempos.end());
}

void HazardTempo::RaiseAll(float percentage) {
    for (HazardTempo* tempo : AllTempos())
        tempo->Raise(percentage);
}

void HazardTempo::TakeTravelTime(float& travelTime) {
    if (first) {
        lowerTimeTillBottom = travelTime;
        first = false;
    }
    if (startTimeTillBottom < 0.0f) startTimeTillBottom = travelTime;
    if (lowerTimeTillBottom > 0.0f) travelTime = lowerTimeTillBottom;
}

void HazardTempo::Raise(float percentage) {
    // Before the first object of the class exists the time is -1, below every floor: no change.
    if (lowerTimeTillBottom <= minimumTime) return;
    lowerTimeTillBottom -= startTimeTillBottom * percentage / divisor;
    if (lowerTimeTillBottom < minimumTime) lowerTimeTillBottom = minimumTime;
}

void HazardTempo::Reset() {
    startTimeTillBottom = -1.0f;
    lowerTimeTillBottom = -1.0f;
    first = true;
}
