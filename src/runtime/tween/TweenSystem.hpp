#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/tween/TweenHandle.hpp"

namespace rt {

struct TweenState;

// Runs the tweens once a frame, after the routines, on scaled time: a tween stands still while
// the time scale is 0. A tween starts counting in the frame after it was made, and reaches its
// end after `duration` seconds of game time. A tween whose target is gone dies without
// completing.
class TweenSystem : public EngineSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    void AfterRoutines() override;

    // `apply` puts the target at an eased progress (0 to 1) and says whether the target is still there.
    TweenHandle Start(float duration, std::function<bool(float)> apply);

  private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace rt
