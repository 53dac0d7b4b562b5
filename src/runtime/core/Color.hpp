/*
 * Holds a colour as four floats, opaque white by default, and converts it from and to 8-bit
 * channels; values are clamped only in Byte.
 */
#pragma once

#include <cstdint>

namespace rt {

// A colour with channels in [0, 1]. Scene data writes colours as four 8-bit channels.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Clamps, then adds 0.5 so that the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, not
    // 127.
    constexpr std::uint8_t Byte(float channel) const {
        const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
};

}  // namespace rt
