#include "runtime/core/Routine.hpp"

#include <exception>
#include <string>

#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"

namespace rt {
namespace {

// Frame lengths are floats summed into the clock, so five frames of 0.02 s can add up to a hair under
// 0.1 s; a wait that is due within this much counts as over rather than lasting a frame longer.
constexpr double kTimeSlack = 1e-6;

void SetWait(Routine::Handle h, Routine::WaitKind kind, double until) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.setInFrame = Time::FrameCount();
}

bool WaitIsOver(const Routine::promise_type& p) {
    // A wait that began in this frame ends in a later frame at the earliest.
    if (p.setInFrame >= Time::FrameCount()) return false;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::GameTime:
            return Time::GameTime() + kTimeSlack >= p.until;
        case Routine::WaitKind::RealTime:
            return Time::RealTime() + kTimeSlack >= p.until;
        case Routine::WaitKind::Child:
            return false;
    }
    return false;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped with an unknown error");
    }
}

void Routine::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::ResumeIfReady() {
    if (Done()) return false;
    Handle innermost = handle_;
    while (innermost.promise().child)
        innermost = innermost.promise().child;
    if (!WaitIsOver(innermost.promise())) return false;
    innermost.resume();
    return true;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    caller.promise().child = handle_;
    caller.promise().wait = WaitKind::Child;
    handle_.promise().parent = caller;
    return handle_;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::Frame, 0.0);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::GameTime, Time::GameTime() + seconds);
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, Routine::WaitKind::RealTime, Time::RealTime() + seconds);
}

}  // namespace rt
