#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/render/ScreenLayer.hpp"

namespace rt {

class Camera;
class WorldDrawable;

// Draws every frame after LateUpdate: the camera's background over the game view, the world's
// sprites, lines and particles by sorting order, then the screen layers (the user interface). Without a
// target (a headless run that takes no pictures) nothing is drawn.
class RenderSystem : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;
    int Order() const override { return 100; }
    void Render() override;
    void PrepareOffstage(GameObject& root) override;
    void OnSceneReplaced() override { sceneReplaced_ = true; }

    void SetTarget(std::unique_ptr<Renderer> target);
    // A picture of its own of the given size, which becomes the screen size.
    Renderer& UseOffscreenTarget(int width, int height);
    Renderer* Target() const { return target_.get(); }
    // While off, frames are not drawn: a headless run draws only the frames it takes pictures of.
    void SetDrawing(bool on) { drawing_ = on; }
    // Whether frames are drawn now: there is a target and drawing is on.
    bool IsDrawing() const { return target_ && drawing_; }

    void Add(WorldDrawable& drawable);
    void Remove(WorldDrawable& drawable);
    void AddScreenLayer(ScreenLayer& layer) { screenLayers_.push_back(&layer); }

    // Every particle burst of the engine takes the next seed: effects differ from one another, and
    // a session repeats, whatever sessions the process played before.
    std::uint32_t NextBurstSeed() { return nextBurstSeed_++; }

  private:
    void SortWorld();
    void DrawWorld();
    PixelRect WholeTarget() const;
    void PrepareNewDrawables();
    // A scene's objects that start inactive (a buff's picture, a warning shown later) are made
    // ready at the size the scene gives them, as its pooled copies are, rather than in the frame
    // they first show in.
    void PrepareInactiveDrawables();
    void PrepareInactiveDrawables(GameObject& object, const Camera& camera);
    void PrepareTree(GameObject& object);
    // The camera's opaque background fills the whole picture: clearing it first shows nothing.
    bool BackgroundCoversTarget() const;

    std::unique_ptr<Renderer> target_;
    std::vector<WorldDrawable*> world_;
    // Added since the last frame drawn: prepared before the next one is drawn.
    std::vector<WorldDrawable*> unprepared_;
    // The drawables of every tree made ready off-stage.
    size_t offstageDrawables_ = 0;
    std::vector<ScreenLayer*> screenLayers_;
    bool drawing_ = true;
    std::uint32_t nextBurstSeed_ = 1;
    // The scene's inactive objects are not prepared yet. So from the start: the drawing is often
    // made after the first scene came in, and is not told of that scene's arrival.
    bool sceneReplaced_ = true;
};

}  // namespace rt
