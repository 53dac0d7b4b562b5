/*
 * Turns way points into a path that can be walked at an even speed. Set stores the points and
 * measures the running length at each piece's end; At looks a share of the total up in that table,
 * then asks OnLeg for the place on the leg it falls in. Points and lengths must change together,
 * which is why Set ends with MeasureLegs.
 */
#include "runtime/tween/TweenPath.hpp"

#include <algorithm>

namespace rt {
namespace {

// Runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the bend.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace

TweenPath::TweenPath(std::span<const Vec3> wayPoints, PathType type) {
    if (wayPoints.empty()) {
        Set({}, {}, type);
        return;
    }
    Set(wayPoints.front(), wayPoints.subspan(1), type);
}

// `then` must not view this path's own points, since they are cleared before it is read.
void TweenPath::Set(Vec3 start, std::span<const Vec3> then, PathType type) {
    type_ = type;
    piecesPerLeg_ = type == PathType::Linear ? 1 : kResolution;
    wayPoints_.clear();
    wayPoints_.push_back(start);
    wayPoints_.insert(wayPoints_.end(), then.begin(), then.end());
    MeasureLegs();
}

void TweenPath::Reserve(size_t wayPoints) {
    wayPoints_.reserve(wayPoints);
    // One length per piece plus the leading 0, counted for curves, the larger case: 8 points need
    // 7 * 10 + 1 = 71.
    lengths_.reserve((wayPoints > 0 ? wayPoints - 1 : 0) * kResolution + 1);
}

void TweenPath::MeasureLegs() {
    lengths_.clear();
    lengths_.push_back(0.0f);
    for (size_t leg = 0; leg + 1 < wayPoints_.size(); ++leg) {
        Vec3 from = wayPoints_[leg];
        for (int piece = 1; piece <= piecesPerLeg_; ++piece) {
            const Vec3 to = OnLeg(leg, static_cast<float>(piece) / static_cast<float>(piecesPerLeg_));
            lengths_.push_back(lengths_.back() + (to - from).Magnitude());
            from = to;
        }
    }
}

Vec3 TweenPath::OnLeg(size_t leg, float u) const {
    const Vec3 p1 = wayPoints_[leg], p2 = wayPoints_[leg + 1];
    if (type_ == PathType::Linear) return Vec3::Lerp(p1, p2, u);
    // The ends repeat, so the curve starts and stops on its way points.
    const Vec3 p0 = wayPoints_[leg == 0 ? 0 : leg - 1];
    const Vec3 p3 = wayPoints_[std::min(leg + 2, wayPoints_.size() - 1)];
    return CatmullRom(p0, p1, p2, p3, u);
}

Vec3 TweenPath::At(float share) const {
    if (wayPoints_.empty()) return {};
    // A path of no length stays at its first point, which also avoids dividing by zero below.
    if (wayPoints_.size() < 2 || share <= 0.0f || Length() <= 0.0f) return wayPoints_.front();
    if (share >= 1.0f) return wayPoints_.back();
    const float walked = share * Length();
    const auto next = std::upper_bound(lengths_.begin(), lengths_.end(), walked);
    // The last length not above `walked` starts the piece, so pieces of no length are skipped. The
    // cap keeps piece + 1 in range if rounding brings `walked` up to the total.
    const size_t piece = std::min(static_cast<size_t>(next - lengths_.begin()) - 1, lengths_.size() - 2);
    const float pieceLength = lengths_[piece + 1] - lengths_[piece];
    const float within = pieceLength > 0 ? (walked - lengths_[piece]) / pieceLength : 0.0f;
    const size_t leg = piece / static_cast<size_t>(piecesPerLeg_);
    // On a curve, halfway through piece 13 is leg 1 at u = (3 + 0.5) / 10 = 0.35.
    const float u = (static_cast<float>(piece % static_cast<size_t>(piecesPerLeg_)) + within) /
                    static_cast<float>(piecesPerLeg_);
    return OnLeg(leg, u);
}

}  // namespace rt
