#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/FieldCodec.hpp"
#include "runtime/core/Vec3.hpp"

namespace rt {

// Straight legs between the way points, or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

template <>
struct EnumNames<PathType> {
    static constexpr std::array<std::pair<std::string_view, PathType>, 2> names = {{
        {"Linear", PathType::Linear},
        {"CatmullRom", PathType::CatmullRom},
    }};
};

// A path through way points, walked at an even speed: a point is found by its share of the
// whole length. A curve's length is measured over kResolution pieces per leg.
class TweenPath {
  public:
    static constexpr int kResolution = 10;

    TweenPath() = default;
    TweenPath(std::span<const Vec3> wayPoints, PathType type);

    // The path from `start` through `then`, in the capacity of the path it replaces: a tween's path
    // set again and again allocates nothing once it has held as many points.
    void Set(Vec3 start, std::span<const Vec3> then, PathType type);
    // Room for paths of `wayPoints` points, start included.
    void Reserve(size_t wayPoints);

    // The point at a share of the length, 0 the first way point and 1 exactly the last.
    Vec3 At(float share) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  private:
    void MeasureLegs();
    Vec3 OnLeg(size_t leg, float u) const;

    std::vector<Vec3> wayPoints_;
    PathType type_ = PathType::Linear;
    int piecesPerLeg_ = 1;
    std::vector<float> lengths_;  // length walked at the start of every piece, and the total
};

}  // namespace rt
