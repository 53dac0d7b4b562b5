#pragma once

#include <memory>

#include "runtime/core/Object.hpp"

namespace rt {

// A weak handle to an object or component: it tests false once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: handles are made from plain pointers everywhere
        if (target) {
            life_ = static_cast<const Object*>(target)->Life();
            ptr_ = target;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    bool Alive() const { return life_ && life_->target != nullptr; }
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace rt
