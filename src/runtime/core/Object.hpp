#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

// Shared by an object and every handle to it. `target` is cleared when the object is destroyed;
// `incarnation` counts its destructions, so that a handle made before an object was destroyed
// and brought back (a template copy reused from its pool) stays absent.
struct ObjectLife {
    class Object* target = nullptr;
    std::uint32_t incarnation = 0;
};

// Base of everything a handle can point at: game objects and their components. A copy is a new
// object: it shares nothing of the original's identity, and assigning one object to another
// leaves the identity of both as it was.
class Object {
  public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { life_->target = nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True once destruction has been asked for; the object is still usable until the frame ends.
    bool IsDestroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequested() { destroyRequested_ = true; }
    // Called when destruction completes: every handle now reads as absent, for good.
    void Invalidate() {
        life_->target = nullptr;
        ++life_->incarnation;
    }
    // An object destroyed but kept for reuse comes back as a new one: handles made before stay
    // absent, handles made from now on see it.
    void Revive() {
        life_->target = this;
        destroyRequested_ = false;
    }

  protected:
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

  private:
    std::shared_ptr<ObjectLife> life_;
    bool destroyRequested_ = false;
};

}  // namespace rt
