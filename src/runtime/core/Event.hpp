#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/core/Object.hpp"

namespace rt {

// An ordered list of handlers. Raising calls them in the order they were added; it walks a
// snapshot, so a handler may add or remove handlers (itself included) while it runs. A handler
// whose owner object has been destroyed is skipped.
template <class... Args>
class Event {
  public:
    template <class C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Entry e = Bind(owner, method);
        e.call = [owner, method](Args... args) { (owner->*method)(args...); };
        entries_.push_back(std::move(e));
    }
    template <class C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        RemoveFirst(Bind(owner, method));
    }
    void Add(void (*function)(Args...)) {
        Entry e = Bind(function);
        e.call = function;
        entries_.push_back(std::move(e));
    }
    void Remove(void (*function)(Args...)) { RemoveFirst(Bind(function)); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.ownerLife && (!e.ownerLife->target || e.ownerLife->incarnation != e.ownerIncarnation)) continue;
            e.call(args...);
        }
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* owner = nullptr;
        Key key{};
        std::shared_ptr<ObjectLife> ownerLife;
        std::uint32_t ownerIncarnation = 0;
        std::function<void(Args...)> call;
        bool Same(const Entry& o) const { return owner == o.owner && key == o.key; }
    };

    template <class P>
    static Key KeyOf(P pointer) {
        static_assert(sizeof(P) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &pointer, sizeof(P));
        return key;
    }
    template <class C>
    static Entry Bind(C* owner, void (C::*method)(Args...)) {
        Entry e;
        e.owner = owner;
        e.key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, C>) {
            e.ownerLife = static_cast<const Object*>(owner)->Life();
            e.ownerIncarnation = e.ownerLife->incarnation;
        }
        return e;
    }
    static Entry Bind(void (*function)(Args...)) {
        Entry e;
        e.key = KeyOf(function);
        return e;
    }
    void RemoveFirst(const Entry& probe) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->Same(probe)) {
                entries_.erase(it);
                return;
            }
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace rt
