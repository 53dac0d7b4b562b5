#pragma once

#include <vector>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/render/ScreenLayer.hpp"
#include "runtime/ui/UiRaycaster.hpp"

namespace rt {

class Canvas;

// The user interface of the engine: the enabled canvases in drawing order, drawn over the world
// as one screen layer, and the raycaster through which they answer the pointer before the world.
class UiSystem : public EngineSystem, public ScreenLayer {
  public:
    UiSystem();
    ~UiSystem() override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Enabled top-level canvases, in drawing order.
    const std::vector<Canvas*>& Canvases() const;
    UiRaycaster& Raycaster() { return raycaster_; }

    void DrawOnScreen(Renderer& target) override;
    // A floating label's copy has its font and glyphs before it first shows: as the screen layer
    // drawn with a renderer; as an engine part it has nothing to prepare.
    void PrepareOffstage(GameObject& root, Renderer& target) override;
    using EngineSystem::PrepareOffstage;

  private:
    void SortCanvases() const;

    mutable std::vector<Canvas*> canvases_;
    mutable bool canvasesUnsorted_ = false;
    // Enabled since the last frame drawn, each once.
    std::vector<Canvas*> unprepared_;
    UiRaycaster raycaster_;
    bool registered_ = false;
};

}  // namespace rt
