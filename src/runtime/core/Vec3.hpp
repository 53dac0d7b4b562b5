/*
 * Extends the 2D vector with a z component, and converts to and from it so that planar code can
 * work on x and y alone.
 */
#pragma once

#include "runtime/core/Vec2.hpp"

namespace rt {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Being implicit, it lets a Vec2 be passed wherever a Vec3 is expected; any z the target held
    // is then replaced by 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}  // NOLINT: a 2D point is a 3D point at z 0

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Extrapolates when t lies outside 0 to 1, as the 2D one does.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

}  // namespace rt
