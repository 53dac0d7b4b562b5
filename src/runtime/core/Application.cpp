/*
 * Passes quit, pause and back reports to the observer first, then to the engine if one exists.
 * Once a quit is accepted, further ones are ignored until Reset.
 */
#include "runtime/core/Application.hpp"

#include <algorithm>

#include "runtime/core/Engine.hpp"

namespace rt {

void Application::Quit() {
    if (quitting_) return;
    if (observer_) observer_(Notice::QuitRequest);
    // Walks a copy, so a handler may add or remove handlers while being asked.
    const std::vector<QuitRequestHandler> snapshot = handlers_;
    for (QuitRequestHandler handler : snapshot)
        if (!handler()) return;
    // Set before the engine hears, so a Quit made from there returns at once.
    quitting_ = true;
    if (Engine::Exists()) Engine::Current().NotifyApplicationQuit();
}

void Application::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (observer_) observer_(paused ? Notice::Background : Notice::Foreground);
    if (Engine::Exists()) Engine::Current().NotifyApplicationPause(paused);
}

void Application::NotifyBack() {
    if (observer_) observer_(Notice::Back);
    if (Engine::Exists()) Engine::Current().NotifyBack();
}

void Application::StartAgain() {
    if (restart_) return restart_();
    Quit();
}

void Application::AddQuitRequestHandler(QuitRequestHandler handler) {
    handlers_.push_back(handler);
}

void Application::RemoveQuitRequestHandler(QuitRequestHandler handler) {
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    // Removes one entry: a handler added twice is still asked once.
    if (it != handlers_.end()) handlers_.erase(it);
}

void Application::Reset() {
    // The observer and the data path outlive a reset.
    quitting_ = false;
    paused_ = false;
    handlers_.clear();
    restart_ = nullptr;
}

}  // namespace rt
