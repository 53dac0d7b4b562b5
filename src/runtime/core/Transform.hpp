#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/Vec2.hpp"
#include "runtime/core/Vec3.hpp"

namespace rt {

class GameObject;

// Position, rotation about z (degrees) and scale of an object, relative to its parent.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World-space values, through every parent.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }

    Transform* Parent() const { return parent_; }
    // Keeps the world position when keepWorld is true, as a re-parent in a game usually wants.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    // Room for this many children, for a holder whose children come and go in play (tiles
    // replaced, numbers that rise and fade): the list grows then only past that many.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    Transform* Find(std::string_view path) const;

  private:
    // Where the object stands in the world, found in one walk up the parents.
    struct WorldPose {
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    WorldPose Pose() const;
    // A point given in this transform's space, in the world, for a transform standing at `pose`.
    static Vec2 PointInWorld(const WorldPose& pose, Vec2 local);

    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace rt
