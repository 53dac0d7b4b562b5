#include "run/Rope.hpp"

#include <cmath>

#include "runtime/core/Time.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/LineRenderer.hpp"

RT_REGISTER_COMPONENT(Rope);

void Rope::Reflect(rt::TypeBuilder<Rope>& t) {
    t.Field("ropeHandle", &Rope::ropeHandle)
        .Field("weight", &Rope::weight)
        .Field("errorAdjust", &Rope::errorAdjust)
        .Field("yGravity", &Rope::yGravity)
        .Field("adjustmentSpeed", &Rope::adjustmentSpeed)
        .Field("ropeSegLen", &Rope::ropeSegLen);
}

rt::Vec2 Rope::HandlePosition() const {
    return ropeHandle->transform().Position().xy();
}

void Rope::Start() {
    lineRenderer = GetComponent<rt::LineRenderer>();
    const rt::Vec2 handle = HandlePosition();
    ropeSegments.reserve(segmentLength);
    for (int i = 0; i < segmentLength; ++i)
        ropeSegments.emplace_back(rt::Vec2{handle.x, handle.y - static_cast<float>(i) * ropeSegLen});
    weight->SetPosition(ropeSegments.back().posNow);
}

void Rope::FixedUpdate() {
    Simulate();
    DrawRope();
    AdjustWeightPosition();
}

void Rope::Simulate() {
    // The gravity term is scaled by the step once, not squared: the rope's feel is tuned to that.
    const rt::Vec2 gravity{0.0f, yGravity * rt::Time::DeltaTime()};
    for (int i = 1; i < segmentLength; ++i) {
        RopeSegment& s = ropeSegments[i];
        const rt::Vec2 velocity = (s.posNow - s.posOld) * adjustmentSpeed;
        s.posOld = s.posNow;
        s.posNow = s.posNow + velocity + gravity;
    }
    for (int pass = 0; pass < kConstraintPasses; ++pass)
        ApplyConstraint();
}

void Rope::ApplyConstraint() {
    ropeSegments[0].posNow = HandlePosition();
    for (int i = 0; i < segmentLength - 1; ++i)
        CorrectPair(i);
}

void Rope::CorrectPair(int i) {
    RopeSegment& first = ropeSegments[i];
    RopeSegment& second = ropeSegments[i + 1];
    const float dist = (first.posNow - second.posNow).Magnitude();
    const float error = std::fabs(dist - ropeSegLen);
    rt::Vec2 direction;
    if (dist > ropeSegLen)
        direction = (first.posNow - second.posNow).Normalized();
    else if (dist < ropeSegLen)
        direction = (second.posNow - first.posNow).Normalized();
    const rt::Vec2 change = direction * error;
    if (i == 0) {
        // The first point is pinned to the handle, so its neighbour takes the whole correction.
        second.posNow += change;
    } else {
        first.posNow -= change * errorAdjust;
        second.posNow += change * errorAdjust;
    }
}

void Rope::DrawRope() {
    lineRenderer->SetPositionCount(segmentLength);
    for (int i = 0; i < segmentLength; ++i)
        lineRenderer->SetPosition(i, rt::Vec3(ropeSegments[i].posNow));
}

void Rope::AdjustWeightPosition() {
    const RopeSegment& last = ropeSegments.back();
    weight->SetVelocity((last.posNow - last.posOld) / rt::Time::DeltaTime());
    // The body reaches the point at the next physics update; that point is the line's last one.
    weight->MovePosition(last.posNow);
}
