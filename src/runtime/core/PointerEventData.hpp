#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

// What a pointer event tells its receiver. Screen positions are window pixels, y down.
struct PointerEventData {
    Vec2 screenPosition;
    Vec2 worldPosition;
    Vec2 delta;  // screen pixels moved since the last event of this pointer
    int pointerId = 0;
};

}  // namespace rt
