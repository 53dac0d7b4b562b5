#include "runtime/ui/UiSystem.hpp"

#include <algorithm>

#include "runtime/core/Engine.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/ui/Canvas.hpp"

namespace rt {

UiSystem::UiSystem() : raycaster_(*this) {}

UiSystem::~UiSystem() = default;

void UiSystem::Add(Canvas& canvas) {
    canvases_.push_back(&canvas);
    if (std::find(unprepared_.begin(), unprepared_.end(), &canvas) == unprepared_.end())
        unprepared_.push_back(&canvas);
    canvasesUnsorted_ = true;
    // Once there is an interface it is drawn over the world and answers the pointer before it.
    // These systems live as long as the engine, so neither registration is ever taken back.
    if (registered_) return;
    Engine::Current().GetSystem<RenderSystem>().AddScreenLayer(*this);
    Engine::Current().GetSystem<EventSystem>().AddRaycaster(raycaster_);
    registered_ = true;
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    std::erase(unprepared_, &canvas);
}

void UiSystem::SortCanvases() const {
    if (!canvasesUnsorted_) return;
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    };
    // A few canvases, mostly in order already: sorted by insertion, stable and in place, where a
    // stable_sort would take a buffer from the heap each time a canvas comes or changes order.
    for (auto next = canvases_.begin(); next != canvases_.end(); ++next)
        std::rotate(std::upper_bound(canvases_.begin(), next, *next, before), next, next + 1);
    canvasesUnsorted_ = false;
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    SortCanvases();
    return canvases_;
}

void UiSystem::PrepareOffstage(GameObject& root, Renderer& target) {
    Canvas::PrepareGraphics(root, target);
}

void UiSystem::DrawOnScreen(Renderer& target) {
    // A canvas new since the last frame drawn starts rasterising all its pictures, those of its
    // hidden panels too, before it is drawn: what it shows now is made side by side, what it
    // shows later (a menu, a page of the tutorial) before it is opened.
    for (const Canvas* canvas : unprepared_)
        if (!canvas->IsNested()) canvas->Prepare(target);
    unprepared_.clear();
    for (const Canvas* canvas : Canvases())
        if (!canvas->IsNested()) canvas->Draw(target);
}

}  // namespace rt
