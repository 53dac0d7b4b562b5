/*
 * Changes the shared tween state directly, so a setter takes effect at the tween's next step.
 */
#include "runtime/tween/TweenHandle.hpp"

namespace rt {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenState::Callback callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (state_) state_->autoKill = autoKill;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (!IsAlive()) return;
    TweenState& s = *state_;
    // The target is put at its end without easing, as every curve ends at 1. If it is gone,
    // onComplete does not run; a tween already complete does not run it twice.
    if (complete && !s.complete && s.apply(1.0f)) {
        s.complete = true;
        if (s.onComplete) s.onComplete();
    }
    s.alive = false;
}

bool TweenHandle::IsAlive() const {
    return state_ && state_->alive;
}

bool TweenHandle::IsComplete() const {
    return state_ && state_->complete;
}

}  // namespace rt
