#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rt {

// Capacity for `count` elements, grown by at least half at a time: a list whose capacity grows
// step by step (once for every template copy made ready ahead) is not copied at each step.
template <class T>
void ReserveAtLeast(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() + list.capacity() / 2));
}

}  // namespace rt
