#pragma once

#include <vector>

#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

class Graphic;
class Renderer;

// The root of a user interface drawn over the world. Its units are those of the reference
// resolution, 1080 x 1920 canvas units with y up, scaled to fill the game view; the area its
// elements are laid out in is the screen's safe area in those units, the reference area itself on
// a 9:16 screen without insets, so that an element anchored to an edge follows the real edge. Canvases draw
// by sortingOrder, then in the order they were created; inside one, parents draw before children and siblings
// in order, so later elements lie on top.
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
    // The screen's safe area in canvas units.
    static UiRect LayoutArea();

    static void Reflect(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;

  private:
    long creationOrder_;
    // The graphics of the frame being drawn, kept for its capacity from frame to frame.
    mutable std::vector<Graphic*> drawn_;
};

}  // namespace rt
