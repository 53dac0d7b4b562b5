#pragma once

#include <memory>
#include <vector>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/tween/TweenHandle.hpp"
#include "runtime/tween/TweenState.hpp"

namespace rt {

// Runs the tweens once a frame, after the routines, on scaled time: a tween stands still while
// the time scale is 0. A tween starts counting in the frame after it was made, and reaches its
// end after `duration` seconds of game time. A tween whose target is gone dies without
// completing.
//
// Tween states are kept for reuse: a dead tween's state serves a new tween once no handle holds
// it any more, so that a handle kept past its tween's death never sees another tween's state.
class TweenSystem : public EngineSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    void AfterRoutines() override;

    // A new tween of `duration` seconds. The caller gives it its `apply` (which puts the target at
    // an eased progress, 0 to 1, and says whether the target is still there) before the next
    // frame, and its path if it walks one; a tween without `apply` dies at its first frame.
    std::shared_ptr<TweenState> Start(float duration);
    // Makes `tweens` more states ahead, so that that many more tweens can be under way at once
    // without allocating: a scene making its pool of coins asks for a tween for each. A new tween
    // system makes kStatesReady, for the hazards' own.
    void Reserve(int tweens);
    static constexpr int kStatesReady = 16;
    // Tween states made so far: in play, dead but held by a handle, or idle.
    int StatesMade() const { return statesMade_; }

  private:
    std::shared_ptr<TweenState> FreeState();
    static std::shared_ptr<TweenState> NewState();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    // Dead states still held by a handle, and those that no handle holds, ready for reuse.
    std::vector<std::shared_ptr<TweenState>> held_;
    std::vector<std::shared_ptr<TweenState>> idle_;
    int statesMade_ = 0;
};

}  // namespace rt
