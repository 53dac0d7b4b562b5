#include "runtime/tween/TweenSystem.hpp"

#include <algorithm>

#include "runtime/core/Time.hpp"
#include "runtime/tween/TweenState.hpp"

namespace rt {
namespace {
constexpr double kTimeSlack = 1e-6;
}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Start(float duration, std::function<bool(float)> apply) {
    auto state = std::make_shared<TweenState>();
    state->startTime = Time::GameTime();
    state->duration = duration;
    state->apply = std::move(apply);
    tweens_.push_back(state);
    return TweenHandle(state);
}

void TweenSystem::AfterRoutines() {
    const double now = Time::GameTime();
    // Tweens started by a completion below begin with the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (!tween->alive || tween->complete) continue;
        const double elapsed = now - tween->startTime;
        if (elapsed <= 0.0 && tween->duration > 0.0f) continue;
        // Game time adds up frame lengths in float steps: 5 frames of 0.02 s fall a hair short of 0.1 s.
        const bool done = elapsed >= tween->duration - kTimeSlack;
        const float progress = done ? 1.0f : static_cast<float>(elapsed / tween->duration);
        if (!tween->apply(Easing::Evaluate(tween->ease, progress))) {
            tween->alive = false;
            continue;
        }
        if (!done) continue;
        tween->complete = true;
        if (tween->onComplete) tween->onComplete();
        if (tween->autoKill) tween->alive = false;
    }
    // A dead tween lets go of what its functions hold; handles to it only read its flags.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) {
        if (t->alive) return false;
        t->apply = nullptr;
        t->onComplete = nullptr;
        return true;
    });
}

}  // namespace rt
