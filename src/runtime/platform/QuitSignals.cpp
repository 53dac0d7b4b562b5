#include "runtime/platform/QuitSignals.hpp"

#include <SDL.h>

#include <csignal>

#include "runtime/core/Application.hpp"

namespace rt {
namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t pending = 0;

extern "C" void NoteQuitSignal(int signal) {
    if (pending) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    pending = 1;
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
    pending = 0;
}

void QuitSignals::Poll() {
    if (!pending) return;
    pending = 0;
    Application::Quit();
}

}  // namespace rt
