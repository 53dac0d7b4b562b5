#pragma once

#include "runtime/physics/Collider2D.hpp"

namespace rt {

// A rectangle of `size`, centred on the object's position plus `offset`, turned with the object.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

  protected:
    void Shapes(std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size{1.0f, 1.0f};
};

}  // namespace rt
