#pragma once

#include <functional>

#include "runtime/tween/Easing.hpp"

namespace rt {

// One running tween, shared by the tween system and the handles to it.
struct TweenState {
    double startTime = 0.0;  // game time
    float duration = 0.0f;
    Ease ease = Ease::Linear;
    bool autoKill = true;
    bool alive = true;
    bool complete = false;
    std::function<void()> onComplete;
    // Puts the target where the eased progress says; false once the target is gone.
    std::function<bool(float)> apply;
};

}  // namespace rt
