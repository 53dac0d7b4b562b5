#pragma once

#include <map>
#include <optional>
#include <string>

namespace rt {
class Engine;
}

// What must hold after every frame, whatever the player does: the fuel within the tank, money,
// counters and booster counts within their bounds, no position, speed or value NaN or infinite,
// and the number of objects a scene starts with the same each time it is loaded. Checked after
// every headless frame with --check-invariants, as the soak plays.
class InvariantCheck {
  public:
    // The first broken rule after this frame, if any.
    std::optional<std::string> AfterFrame(const rt::Engine& engine);

  private:
    // Objects right after each scene's second load, and the loads so far, by scene name.
    std::map<std::string, int> baselines_;
    std::map<std::string, int> loadsOf_;
    std::string lastScene_;
    long lastLoad_ = 0;
};
