#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace rt {

// Lists lent out for the length of a call and kept for the next one, so that a walk that must
// copy a list first (the hooks it calls may change the original) allocates nothing once the
// lists have grown. Calls may nest (a hook walking again): each level has a list of its own.
template <class T>
class ScratchLists {
  public:
    ScratchLists() = default;
    // The lists of the first `levels` levels made at once, with capacity for `capacity` elements each:
    // for a walk whose first call may come late in play (the first saucer of a run).
    ScratchLists(std::size_t levels, std::size_t capacity) { ReserveLevels(levels, capacity); }
    // Lists lent out belong to calls under way: a copy starts with none.
    ScratchLists(const ScratchLists&) {}
    ScratchLists& operator=(const ScratchLists&) { return *this; }

    // One list, empty, for as long as the lease lives.
    class Lease {
      public:
        explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Acquire()) {}
        ~Lease() { owner_.Release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

      private:
        ScratchLists& owner_;
        std::vector<T>& list_;
    };

    // Lists for the first `levels` levels, with capacity for `capacity` elements each, made or grown
    // now. Lists lent out are left alone (a walk under way may be reading one): false when one
    // was, so that the caller may ask again later.
    bool ReserveLevels(std::size_t levels, std::size_t capacity) {
        while (lists_.size() < levels)
            lists_.push_back(std::make_unique<std::vector<T>>());
        for (std::size_t i = depth_; i < levels; ++i)
            lists_[i]->reserve(capacity);
        return depth_ == 0;
    }

    // The next list to be lent out holds this many items without growing. Lists lent out now are
    // left alone: a walk under way may be reading one.
    void Reserve(std::size_t capacity) {
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        lists_[depth_]->reserve(capacity);
    }

  private:
    std::vector<T>& Acquire() {
        // Held by pointer: a list lent out stays where it is while deeper levels are added.
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *lists_[depth_++];
        list.clear();
        return list;
    }
    void Release() { --depth_; }

    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    std::size_t depth_ = 0;
};

}  // namespace rt
