/*
 * Draws a frame in layers: black over the target, the world inside the game viewport, then the
 * canvases. It holds plain pointers to the drawables and canvases added, without owning them, so
 * each must be removed before it is destroyed. The world is sorted at every draw, the canvases
 * only when their list is next needed after an addition.
 */
#include "runtime/RenderSystem.hpp"

#include <algorithm>

#include "runtime/Camera.hpp"
#include "runtime/Canvas.hpp"
#include "runtime/Engine.hpp"
#include "runtime/EventSystem.hpp"
#include "runtime/Screen.hpp"
#include "runtime/WorldDrawable.hpp"

namespace rt {

RenderSystem::RenderSystem() : raycaster_(*this) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetTarget(std::unique_ptr<Renderer> target) {
    target_ = std::move(target);
}

Renderer& RenderSystem::UseOffscreenTarget(int width, int height) {
    // The screen takes the picture's size because drawing reads its viewport from Screen.
    Screen::SetSize(width, height);
    target_ = Renderer::Offscreen(width, height);
    // The system owns the renderer, so this reference lasts only until the target is replaced.
    return *target_;
}

void RenderSystem::Add(WorldDrawable& drawable) {
    world_.push_back(&drawable);
}

void RenderSystem::Remove(WorldDrawable& drawable) {
    std::erase(world_, &drawable);
}

void RenderSystem::Add(Canvas& canvas) {
    canvases_.push_back(&canvas);
    canvasesUnsorted_ = true;
    // Once there is an interface it answers the pointer before the world. Both systems live as
    // long as the engine, so the raycaster is never taken back.
    if (!raycasterRegistered_) Engine::Current().GetSystem<EventSystem>().AddRaycaster(raycaster_);
    raycasterRegistered_ = true;
}

void RenderSystem::Remove(Canvas& canvas) {
    // Erasing keeps the remaining canvases in their order, so no new sort is asked for.
    std::erase(canvases_, &canvas);
}

void RenderSystem::SortCanvases() const {
    if (!canvasesUnsorted_) return;
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        // A lower sorting order is drawn first and so lies underneath; creation order settles
        // ties, which keeps the layering the same from frame to frame.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    });
    canvasesUnsorted_ = false;
}

const std::vector<Canvas*>& RenderSystem::Canvases() const {
    SortCanvases();
    return canvases_;
}

void RenderSystem::DrawWorld() {
    const Camera* camera = Camera::Main();
    // Without an active main camera the world is left out, but Render still draws the canvases
    // over black.
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Screen::Viewport v = Screen::GameViewport();
    target_->FillRect({v.x, v.y, v.width, v.height}, camera->BackgroundColor());
    // Sorting orders change at run time; the list stays nearly sorted, so this is cheap.
    std::stable_sort(world_.begin(), world_.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationOrder() < b->CreationOrder();
    });
    for (WorldDrawable* d : world_)
        d->Draw(*target_, *camera);
}

void RenderSystem::Render() {
    // DrawWorld uses the target without a check of its own and relies on this one.
    if (!target_ || !drawing_) return;
    target_->BeginFrame();
    // The camera's background fills just the viewport, so this black is what shows in the bars
    // around it.
    target_->Clear(Color{0, 0, 0, 1});
    const Screen::Viewport v = Screen::GameViewport();
    target_->SetFrameArea({v.x, v.y, v.width, v.height});
    DrawWorld();
    for (const Canvas* canvas : Canvases())
        if (!canvas->IsNested()) canvas->Draw(*target_);
    target_->Present();
}

}  // namespace rt
