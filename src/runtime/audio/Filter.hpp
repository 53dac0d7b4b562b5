#pragma once

#include "runtime/audio/SoundRecipe.hpp"

namespace rt::synth {

// Two-pole state-variable filter (topology-preserving form): stable under fast cutoff sweeps.
// The cutoff sweeps from `cutoff.from` to `cutoff.to` evenly in octaves over `seconds`.
class Filter {
  public:
    Filter(Range cutoff, double q, double seconds);

    // Sets the coefficients for the cutoff at `t` seconds.
    void Retune(double t);

    // Returns the low-pass output; the high-pass output is left in `high`. Called every sample,
    // so it is defined here, where the caller's loop can inline it.
    double Process(double x, double& high) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        high = x - damping_ * v1 - v2;
        return v2;
    }

  private:
    Range cutoff_;
    double damping_;
    double seconds_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace rt::synth
