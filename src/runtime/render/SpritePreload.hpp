#pragma once

#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Routine.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {

// Rasterises pictures that a later scene draws in its first frame, on the worker threads while
// this scene plays: drawn at `worldSize` world units by the main camera, as the later scene's
// own camera of the same view draws them. It starts after this scene's first frame, whose own
// pictures come first. Only in a game that is drawn.
class SpritePreload : public Behaviour {
  public:
    static void Reflect(TypeBuilder<SpritePreload>& t);
    void Start() override;

    std::vector<Sprite> sprites;
    Vec2 worldSize{1.0f, 1.0f};

  private:
    Routine WarmAfterFirstFrame();
    void Warm() const;
};

}  // namespace rt
