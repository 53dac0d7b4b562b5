#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

// Calls wired in scene data, such as a button's click: each entry names "object:Component.Method".
// A listener with an argument receives the value (a slider's new value); argument-less methods
// may be wired to it too.
template <class... Args>
class ActionList {
  public:
    void Add(std::function<void(Args...)> call) { calls_.push_back(std::move(call)); }
    void Invoke(Args... args) const {
        const auto snapshot = calls_;
        for (const auto& call : snapshot)
            call(args...);
    }
    int Count() const { return static_cast<int>(calls_.size()); }
    void Clear() { calls_.clear(); }

  private:
    std::vector<std::function<void(Args...)>> calls_;
};

}  // namespace rt
