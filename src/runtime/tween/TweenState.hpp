#pragma once

#include "runtime/core/InlineFunction.hpp"
#include "runtime/tween/Easing.hpp"
#include "runtime/tween/TweenPath.hpp"

namespace rt {

// One tween, shared by the tween system and the handles to it. The system reuses a state once
// its tween has died and no handle holds it any more, with the capacity its path had.
struct TweenState {
    // Room for what the game's callbacks hold: a couple of handles to objects and a number.
    using Callback = InlineFunction<void(), 80>;
    // Puts the target where the eased progress says; false once the target is gone.
    using Apply = InlineFunction<bool(float), 48>;

    double startTime = 0.0;  // game time
    float duration = 0.0f;
    Ease ease = Ease::Linear;
    bool autoKill = true;
    bool alive = true;
    bool complete = false;
    Callback onComplete;
    Apply apply;
    // The way of a path tween, which `apply` walks.
    TweenPath path;
};

}  // namespace rt
