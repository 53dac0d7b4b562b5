#pragma once

#include <string>

namespace rt {
class Engine;
}

// A fingerprint of the physics world as it stands: every body's position, angle and velocities,
// bit for bit, in the world's own order, hashed (64-bit FNV-1a) into 16 hex digits. Two sessions
// whose digests agree have the same bodies at the same places to the last bit, which a summary's
// counts and rounded figures cannot show; two builds that part by one bit of one body in any
// frame will, as a rule, show different digests some frames later.
class PhysicsDigest {
  public:
    // The engine's world, or the empty world's digest when there is no engine or no physics.
    static std::string Of(const rt::Engine* engine);
};
