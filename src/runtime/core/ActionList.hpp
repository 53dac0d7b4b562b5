#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/ScratchLists.hpp"

namespace rt {

// Calls wired in scene data, such as a button's click: each entry names "object:Component.Method".
// A listener with an argument receives the value (a slider's new value); argument-less methods
// may be wired to it too.
template <class... Args>
class ActionList {
  public:
    using Call = std::function<void(Args...)>;

    void Add(Call call) {
        calls_.push_back(std::make_shared<const Call>(std::move(call)));
        // The walk's copy of the list gets its capacity as calls are wired, not at the first click.
        walks_.ReserveLevels(kNestedWalks, calls_.size());
    }
    // Calls every call listed when it began: a call may add to the list, clear it or invoke it
    // again. The calls are shared, not copied, so that invoking allocates nothing.
    void Invoke(Args... args) const {
        const typename ScratchLists<std::shared_ptr<const Call>>::Lease walk(walks_);
        walk->assign(calls_.begin(), calls_.end());
        for (const auto& call : *walk)
            (*call)(args...);
        walk->clear();
    }
    int Count() const { return static_cast<int>(calls_.size()); }
    void Clear() { calls_.clear(); }

  private:
    // A click whose call clicks another control.
    static constexpr std::size_t kNestedWalks = 2;

    std::vector<std::shared_ptr<const Call>> calls_;
    static inline ScratchLists<std::shared_ptr<const Call>> walks_;
};

}  // namespace rt
