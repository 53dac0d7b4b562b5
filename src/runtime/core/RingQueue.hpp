#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace rt {

// A first-in first-out queue over one list that keeps its capacity: taking from the front and
// adding at the back in turn allocates nothing (a std::deque allocates a block each time its
// back crosses into a new one), and it grows, in order, only when it holds more than ever before.
template <class T>
class RingQueue {
  public:
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    T& Front() { return slots_[head_]; }
    void PushBack(T value) {
        if (count_ == slots_.size()) Regrow(std::max<std::size_t>(kFirstRoom, 2 * slots_.size()));
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    // The queue must not be empty.
    void PopFront() {
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    void Reserve(std::size_t count) {
        if (count > slots_.size()) Regrow(count);
    }

  private:
    static constexpr std::size_t kFirstRoom = 8;
    void Regrow(std::size_t capacity) {
        std::vector<T> slots(capacity);
        for (std::size_t i = 0; i < count_; ++i)
            slots[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(slots);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace rt
