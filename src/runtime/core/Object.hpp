#pragma once

#include <memory>
#include <string>

namespace rt {

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    class Object* target = nullptr;
};

// Base of everything a handle can point at: game objects and their components.
class Object {
  public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->target = nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True once destruction has been asked for; the object is still usable until the frame ends.
    bool IsDestroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequested() { destroyRequested_ = true; }
    // Called when destruction completes: every handle now reads as absent.
    void Invalidate() { life_->target = nullptr; }

  private:
    std::shared_ptr<ObjectLife> life_;
    bool destroyRequested_ = false;
};

}  // namespace rt
