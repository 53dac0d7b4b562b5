#pragma once

#include <memory>
#include <vector>

#include "runtime/EngineSystem.hpp"
#include "runtime/Renderer.hpp"
#include "runtime/UiRaycaster.hpp"

namespace rt {

class Canvas;
class WorldDrawable;

// Draws every frame after LateUpdate: the camera's background over the game view, the world's
// sprites, lines and particles by sorting order, then the canvases. Without a target (a
// headless run that takes no pictures) nothing is drawn.
class RenderSystem : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;
    int Order() const override { return 100; }
    void Render() override;

    void SetTarget(std::unique_ptr<Renderer> target);
    // A picture of its own of the given size, which becomes the screen size.
    Renderer& UseOffscreenTarget(int width, int height);
    Renderer* Target() const { return target_.get(); }
    // While off, frames are not drawn: a headless run draws only the frames it takes pictures of.
    void SetDrawing(bool on) { drawing_ = on; }

    void Add(WorldDrawable& drawable);
    void Remove(WorldDrawable& drawable);
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Enabled top-level canvases, in drawing order.
    const std::vector<Canvas*>& Canvases() const;
    UiRaycaster& Raycaster() { return raycaster_; }

  private:
    void DrawWorld();
    void SortCanvases() const;

    std::unique_ptr<Renderer> target_;
    std::vector<WorldDrawable*> world_;
    mutable std::vector<Canvas*> canvases_;
    mutable bool canvasesUnsorted_ = false;
    UiRaycaster raycaster_;
    bool raycasterRegistered_ = false;
    bool drawing_ = true;
};

}  // namespace rt
