/*
 * Turns local position, rotation and scale into world values and back by walking up the parents.
 * Nothing is cached: a world read on a parented transform goes through Pose(), which recurses to
 * the root, so its cost grows with depth. World setters work the other way, storing the local
 * value that yields the wanted world one under the present parent.
 */
#include "runtime/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "runtime/core/GameObject.hpp"

namespace rt {
namespace {

// Turns counter-clockwise for positive degrees: (1, 0) by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform::WorldPose Transform::Pose() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    const WorldPose p = parent_->Pose();
    const Vec2 xy = PointInWorld(p, localPosition_.xy());
    return {{xy.x, xy.y, p.position.z + localPosition_.z},
            p.rotation + localRotation_,
            {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z}};
}

// Scale comes first, then rotation, then the offset. With a pose at (10, 0), turned 90 degrees and
// scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec2 Transform::PointInWorld(const WorldPose& pose, Vec2 local) {
    return Rotate({local.x * pose.scale.x, local.y * pose.scale.y}, pose.rotation) + pose.position.xy();
}

Vec3 Transform::Position() const {
    return parent_ ? Pose().position : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Only x and y go through the parent's rotation and scale; z is a plain offset, matching the
    // sum in Pose().
    const Vec2 local = parent_->InverseTransformPoint(world.xy());
    localPosition_ = {local.x, local.y, world.z - parent_->Position().z};
}

float Transform::Rotation() const {
    return parent_ ? Pose().rotation : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Pose().scale : localScale_;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    return PointInWorld(Pose(), local);
}

// Undoes PointInWorld step by step in reverse order. An axis with scale 0 has no inverse and gives
// 0 instead of a division by zero.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const WorldPose pose = Pose();
    const Vec3 s = pose.scale;
    const Vec2 v = Rotate(world - pose.position.xy(), -pose.rotation);
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The world values must be read before the links change, as they depend on the old parent.
    // Scale is not carried over, so the world scale may differ under the new one.
    const Vec3 world = Position();
    const float worldRotation = Rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(world);
        SetRotation(worldRotation);
    }
    // Comes after both child lists are updated, so that the owner is refreshed under its new
    // parent.
    owner_->RefreshActiveState();
}

// Follows names separated by '/' down from this transform, taking the first child that matches at
// each level. Empty parts and "." are skipped, so "a//./b" equals "a/b", and an empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const auto it = std::find_if(current->children_.begin(), current->children_.end(),
                                     [&](Transform* c) { return c->gameObject().Name() == part; });
        if (it == current->children_.end()) return nullptr;
        current = *it;
    }
    return const_cast<Transform*>(current);
}

}  // namespace rt
