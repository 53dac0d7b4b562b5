#pragma once

#include "runtime/audio/SoundRecipe.hpp"

namespace rt::synth {

// How loud a layer's envelope is at a time. Attack rises linearly; decay and release fall along a
// cubic, which sounds like a natural exponential fade yet reaches silence in the time given.
class Envelope {
  public:
    // `gate`: the seconds from the start to the release.
    Envelope(const Layer& layer, double gate);

    double Level(double t) const;

  private:
    static double Cube(double x) { return x * x * x; }
    double Held(double t) const;

    double attack_, sustain_, gate_;
    double perAttack_, perDecay_, perRelease_;
    double atGate_;
};

}  // namespace rt::synth
