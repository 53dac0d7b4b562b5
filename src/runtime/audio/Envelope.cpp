/*
 * Computes a layer's loudness over time, dividing once in the constructor so that Level only
 * multiplies.
 */
#include "runtime/audio/Envelope.hpp"

namespace rt::synth {

// atGate_ must stay declared after the members Held reads, since members initialise in declaration
// order.
Envelope::Envelope(const Layer& layer, double gate)
    : attack_(layer.attack),
      sustain_(layer.sustain),
      gate_(gate),
      perAttack_(layer.attack > 0.0 ? 1.0 / layer.attack : 0.0),
      perDecay_(layer.decay > 0.0 ? 1.0 / layer.decay : 0.0),
      perRelease_(layer.release > 0.0 ? 1.0 / layer.release : 0.0),
      atGate_(Held(gate)) {}

double Envelope::Level(double t) const {
    if (t < gate_) return Held(t);
    // Release starts from the level reached: a gate halfway through the attack fades from 0.5.
    double x = (t - gate_) * perRelease_;
    return perRelease_ == 0.0 || x >= 1.0 ? 0.0 : atGate_ * Cube(1.0 - x);
}

double Envelope::Held(double t) const {
    if (t < attack_) return t * perAttack_;
    double x = perDecay_ > 0.0 ? (t - attack_) * perDecay_ : 1.0;
    return x >= 1.0 ? sustain_ : sustain_ + (1.0 - sustain_) * Cube(1.0 - x);
}

}  // namespace rt::synth
