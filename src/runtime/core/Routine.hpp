#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

#include "runtime/core/RoutineFrames.hpp"

namespace rt {

// A resumable routine, written as a C++20 coroutine:
//
//   rt::Routine Blink() { for (;;) { Toggle(); co_await rt::WaitSeconds(0.5f); } }
//
// It belongs to a behaviour (Behaviour::StartRoutine), which resumes it once per frame when its
// wait is over. Awaiting another Routine runs that one to its end first.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, GameTime, RealTime, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        long setInFrame = 0;
        Handle parent;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { RoutineFrames::Free(frame, size); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes the innermost routine of the chain if its wait is over. Returns true if it ran.
    bool ResumeIfReady();
    // Runs the routine up to its first wait (used when it starts).
    void Begin();
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a routine runs it at once, inside the caller, until it ends.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Wait until the next frame.
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};

// Wait a number of seconds of game time; stands still while the time scale is 0.
struct WaitSeconds : detail::WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};

// Wait a number of seconds of real time; runs on while the time scale is 0.
struct WaitRealtime : detail::WaitBase {
    explicit WaitRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};

// Identifies a started routine, so that it can be stopped.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace rt
