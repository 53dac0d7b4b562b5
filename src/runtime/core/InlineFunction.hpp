#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace rt {

template <class Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept inside the object itself, in `Capacity` bytes: unlike std::function, whose own
// inline capacity holds two pointers, it never allocates, so that a callback set every frame costs no trip
// to the heap. A callable that does not fit is a compile error. Moved, never copied.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: as std::function
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        InlineFunction(F&& f) {  // NOLINT: a lambda converts as it does to std::function
        using Callable = std::remove_cvref_t<F>;
        static_assert(sizeof(Callable) <= Capacity, "the callable's captures do not fit: raise Capacity");
        static_assert(alignof(Callable) <= alignof(std::max_align_t), "the callable is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Callable>,
                      "the callable must move without throwing");
        ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(f));
        call_ = [](void* self, Args... args) -> R {
            return (*static_cast<Callable*>(self))(std::forward<Args>(args)...);
        };
        manage_ = [](void* self, void* movedTo) noexcept {
            auto* callable = static_cast<Callable*>(self);
            if (movedTo) ::new (movedTo) Callable(std::move(*callable));
            callable->~Callable();
        };
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(storage_, std::forward<Args>(args)...); }

  private:
    void Reset() noexcept {
        if (manage_) manage_(storage_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }
    // Moves the callable of `other` into this empty function, and empties `other`.
    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.call_) return;
        other.manage_(other.storage_, storage_);
        call_ = std::exchange(other.call_, nullptr);
        manage_ = std::exchange(other.manage_, nullptr);
    }

    alignas(std::max_align_t) mutable std::byte storage_[Capacity];
    R (*call_)(void*, Args...) = nullptr;
    // Destroys the callable at `self`, first moving it to `movedTo` unless that is null.
    void (*manage_)(void*, void*) noexcept = nullptr;
};

}  // namespace rt
