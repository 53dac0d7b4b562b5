#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/core/Object.hpp"
#include "runtime/core/ScratchLists.hpp"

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
        e.call = [](const Entry& entry, Args... args) {
            void (C::*bound)(Args...);
            std::memcpy(&bound, entry.key.data(), sizeof(bound));
            (static_cast<C*>(const_cast<void*>(entry.owner))->*bound)(args...);
        };
        Append(std::move(e));
    }
    template <class C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        RemoveFirst(Bind(owner, method));
    }
    void Add(void (*function)(Args...)) {
        Entry e = Bind(function);
        e.call = [](const Entry& entry, Args... args) {
            void (*bound)(Args...);
            std::memcpy(&bound, entry.key.data(), sizeof(bound));
            bound(args...);
        };
        Append(std::move(e));
    }
    void Remove(void (*function)(Args...)) { RemoveFirst(Bind(function)); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        const typename ScratchLists<Entry>::Lease snapshot(snapshots_);
        snapshot->assign(entries_.begin(), entries_.end());
        for (const Entry& e : *snapshot) {
            if (e.ownerLife && (!e.ownerLife->target || e.ownerLife->incarnation != e.ownerIncarnation))
                continue;
            e.call(e, args...);
        }
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    // Room for this many handlers, for an event that things in play join and leave as they come
    // and go: it grows then only past that many at once, and a raise's snapshot with it.
    void Reserve(size_t count) {
        entries_.reserve(count);
        snapshots_.Reserve(entries_.capacity());
    }
    void Clear() { entries_.clear(); }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* owner = nullptr;
        Key key{};
        std::shared_ptr<ObjectLife> ownerLife;
        std::uint32_t ownerIncarnation = 0;
        // Calls the handler: the owner and the method (or function) are kept in the entry.
        void (*call)(const Entry&, Args...) = nullptr;
        bool Same(const Entry& o) const { return owner == o.owner && key == o.key; }
    };

    // The snapshot of a raise grows with the list, when a handler is added, so that a raise (one not
    // made from inside a handler of the same event) allocates nothing.
    void Append(Entry e) {
        entries_.push_back(std::move(e));
        snapshots_.Reserve(entries_.capacity());
    }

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
    // The handlers as they were when a raise began, one list per raise under way.
    ScratchLists<Entry> snapshots_;
};

}  // namespace rt
