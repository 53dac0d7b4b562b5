#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/Object.hpp"

namespace rt {

namespace detail {
// Set while a reused template copy takes back its own state: the handles it copies point inside
// the copy, which comes back whole, so they follow their targets into the new incarnation.
inline bool refsFollowRevivedTargets = false;
}  // namespace detail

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
            incarnation_ = life_->incarnation;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(const Ref& other) {
        life_ = other.life_;
        ptr_ = other.ptr_;
        incarnation_ = detail::refsFollowRevivedTargets && life_ ? life_->incarnation : other.incarnation_;
        return *this;
    }

    T* Get() const { return Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    bool Alive() const { return life_ && life_->target != nullptr && life_->incarnation == incarnation_; }
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
    std::uint32_t incarnation_ = 0;
};

}  // namespace rt
