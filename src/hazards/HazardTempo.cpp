#include "hazards/HazardTempo.hpp"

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
