#include "runtime/platform/QuitSignals.hpp"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include "runtime/core/Application.hpp"

namespace rt {
namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

// Lock-free, so safe in a handler, which may run on any thread of the process.
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteQuitSignal(int signal) {
    if (pending.exchange(true)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

void SetAction(void (*action)(int)) {
    struct sigaction act {};
    act.sa_handler = action;
    sigemptyset(&act.sa_mask);
    // Reads and writes the signal interrupts go on where they were.
    act.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals)
        sigaction(signal, &act, nullptr);
}

}  // namespace

void QuitSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SetAction(&NoteQuitSignal);
}

void QuitSignals::Uninstall() {
    SetAction(SIG_DFL);
    pending = false;
}

void QuitSignals::Ignore() {
    SetAction(SIG_IGN);
    pending = false;
}

void QuitSignals::Poll() {
    if (!pending.exchange(false)) return;
    Application::Quit();
}

}  // namespace rt
