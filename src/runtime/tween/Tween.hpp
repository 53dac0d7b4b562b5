#pragma once

#include <initializer_list>
#include <span>

#include "runtime/core/Vec3.hpp"
#include "runtime/tween/TweenHandle.hpp"
#include "runtime/tween/TweenPath.hpp"

namespace rt {

class Rigidbody2D;
class Transform;

// Value animation, run by the TweenSystem on scaled time, linear unless SetEase says otherwise.
// A body is moved with MovePosition, so it reaches each point at the next physics step and
// touches what lies on its way. Starting a tween copies what it is given and, once the tween
// system has states to reuse, allocates nothing.
class Tween {
  public:
    // The body's y goes to `y` over `duration` seconds; its x stays as it is at each moment.
    static TweenHandle MoveY(Rigidbody2D& body, float y, float duration);
    // From where the target is now through the points, at an even speed along the path.
    static TweenHandle Path(Transform& target, std::span<const Vec3> points, float duration,
                            PathType type = PathType::Linear);
    static TweenHandle Path(Rigidbody2D& body, std::span<const Vec3> points, float duration,
                            PathType type = PathType::Linear);
    static TweenHandle Path(Transform& target, std::initializer_list<Vec3> points, float duration,
                            PathType type = PathType::Linear) {
        return Path(target, std::span<const Vec3>(points.begin(), points.size()), duration, type);
    }
    static TweenHandle Path(Rigidbody2D& body, std::initializer_list<Vec3> points, float duration,
                            PathType type = PathType::Linear) {
        return Path(body, std::span<const Vec3>(points.begin(), points.size()), duration, type);
    }
};

}  // namespace rt
