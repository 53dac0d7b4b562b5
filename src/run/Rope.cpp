#include "run/Rope.hpp"

#include "runtime/core/Time.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/LineRenderer.hpp"

RT_REGISTER_COMPONENT(Rope);

void Rope::Reflect(rt::TypeBuilder<Rope>& t) {
    t.NeedsOnObject<rt::LineRenderer>()
        .Field("ropeHandle", &Rope::ropeHandle, rt::Required)
        .Field("weight", &Rope::weight, rt::Required)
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
    ApplyConstraints();
}

void Rope::ApplyConstraints() {
    for (int i = 0; i < segmentLength; ++i)
        solver.SetPoint(i, ropeSegments[i].posNow);
    // Point 0 is pinned to the handle; the handle stays put while the passes run.
    solver.Relax(HandlePosition(), ropeSegLen, errorAdjust, kConstraintPasses);
    for (int i = 0; i < segmentLength; ++i)
        ropeSegments[i].posNow = solver.Point(i);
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
