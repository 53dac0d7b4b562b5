#pragma once

#include <memory>

#include "runtime/tween/TweenState.hpp"

namespace rt {

// A handle to a tween. An empty handle, like one whose tween has died, is not alive and ignores
// every call. The setters return the handle, so they chain after Tween::...
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);
    // Runs once the tween reaches its end (or is killed with complete = true).
    TweenHandle& OnComplete(TweenState::Callback callback);
    // With false the tween stays alive at its end, until it is killed.
    TweenHandle& SetAutoKill(bool autoKill);
    // Ends the tween where it is; with complete = true it first jumps to its end and completes.
    void Kill(bool complete = false);
    bool IsAlive() const;
    bool IsComplete() const;

  private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace rt
