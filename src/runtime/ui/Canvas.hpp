#pragma once

#include <vector>

#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Vec2.hpp"

namespace rt {

class Graphic;
class Renderer;

// The root of a user interface drawn over the world. Its area is the reference resolution,
// 1080 x 1920 canvas units with y up, scaled to fill the game view. Canvases draw by
// sortingOrder, then in the order they were created; inside one, parents draw before children
// and siblings in order, so later elements lie on top.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Canvas();
    int ExecutionOrder() const override { return -10000; }
    void OnEnable() override;
    void OnDisable() override;

    long CreationOrder() const { return creationOrder_; }
    // A canvas inside another is drawn as part of the outer one.
    bool IsNested() const;
    // Every active, enabled graphic under this canvas, in drawing order.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    void Draw(Renderer& renderer) const;
    // Prepares every graphic under this canvas, hidden ones too.
    void Prepare(Renderer& renderer) const;
    // Prepares every graphic under `root`: those shown now first, as they are needed soonest.
    static void PrepareGraphics(const GameObject& root, Renderer& renderer);

    // Screen pixels per canvas unit in the current game view.
    static float ScaleFactor();
    static Vec2 CanvasToScreen(Vec2 canvasPoint);
    static Vec2 ScreenToCanvas(Vec2 screenPixels);

    static void Reflect(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;

  private:
    long creationOrder_;
    // The graphics of the frame being drawn, kept for its capacity from frame to frame.
    mutable std::vector<Graphic*> drawn_;
};

}  // namespace rt
