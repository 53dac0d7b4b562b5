#pragma once

#include <vector>

#include "run/RopeSolver.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

namespace rt {
class LineRenderer;
class Rigidbody2D;
}  // namespace rt

// The tow rope: a chain of points moved by Verlet integration and held together by distance
// constraints. Its first point is pinned to the handle on the rocket; its last point drives the
// weight's body and hands it its own velocity, which is what the hazards judge a hit by.
class Rope : public rt::Behaviour {
  public:
    // One rope point: where it is now and where it was one physics step earlier.
    struct RopeSegment {
        explicit RopeSegment(rt::Vec2 pos) : posNow(pos), posOld(pos) {}
        rt::Vec2 posNow;
        rt::Vec2 posOld;
    };

    static constexpr int segmentLength = 35;
    static constexpr int kConstraintPasses = 50;

    void Start() override;
    void FixedUpdate() override;

    const std::vector<RopeSegment>& Segments() const { return ropeSegments; }

    static void Reflect(rt::TypeBuilder<Rope>& t);

  private:
    void Simulate();
    // The distance constraints, kConstraintPasses passes over every pair.
    void ApplyConstraints();
    void DrawRope();
    void AdjustWeightPosition();
    rt::Vec2 HandlePosition() const;

    rt::Ref<rt::GameObject> ropeHandle;
    rt::Ref<rt::Rigidbody2D> weight;
    float errorAdjust = 0.5f;
    float yGravity = -1.5f;
    float adjustmentSpeed = 1.0f;
    float ropeSegLen = 0.25f;
    rt::Ref<rt::LineRenderer> lineRenderer;
    std::vector<RopeSegment> ropeSegments;
    RopeSolver solver{segmentLength};
};
