#include "runtime/render/RenderSystem.hpp"

#include <algorithm>

#include "runtime/core/Engine.hpp"
#include "runtime/core/ReserveAtLeast.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/render/WorldDrawable.hpp"

namespace rt {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetTarget(std::unique_ptr<Renderer> target) {
    target_ = std::move(target);
}

Renderer& RenderSystem::UseOffscreenTarget(int width, int height) {
    Screen::SetSize(width, height);
    target_ = Renderer::Offscreen(width, height);
    return *target_;
}

void RenderSystem::Add(WorldDrawable& drawable) {
    world_.push_back(&drawable);
    unprepared_.push_back(&drawable);
}

void RenderSystem::Remove(WorldDrawable& drawable) {
    std::erase(world_, &drawable);
    std::erase(unprepared_, &drawable);
}

void RenderSystem::PrepareNewDrawables() {
    const Camera* camera = Camera::Main();
    if (camera && camera->IsActiveAndEnabled())
        for (WorldDrawable* d : unprepared_)
            d->Prepare(*target_, *camera);
    unprepared_.clear();
}

void RenderSystem::PrepareInactiveDrawables() {
    const Camera* camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    sceneReplaced_ = false;
    for (GameObject* root : Engine::Current().RootObjects())
        PrepareInactiveDrawables(*root, *camera);
}

void RenderSystem::PrepareInactiveDrawables(GameObject& object, const Camera& camera) {
    if (!object.ActiveInHierarchy())
        for (const auto& component : object.Components())
            if (auto* drawable = dynamic_cast<WorldDrawable*>(component.get()))
                drawable->Prepare(*target_, camera);
    for (Transform* child : object.transform().Children())
        PrepareInactiveDrawables(child->gameObject(), camera);
}

void RenderSystem::PrepareOffstage(GameObject& root) {
    PrepareTree(root);
    if (IsDrawing())
        for (ScreenLayer* layer : screenLayers_)
            layer->PrepareOffstage(root, *target_);
    // Every copy made ready may come into play at once, and in one frame: capacity for them all.
    ReserveAtLeast(world_, world_.size() + offstageDrawables_);
    ReserveAtLeast(unprepared_, offstageDrawables_);
}

void RenderSystem::PrepareTree(GameObject& object) {
    const Camera* camera = Camera::Main();
    const bool drawn = target_ && drawing_ && camera && camera->IsActiveAndEnabled();
    for (const auto& component : object.Components())
        if (auto* drawable = dynamic_cast<WorldDrawable*>(component.get())) {
            drawable->Reserve();
            if (drawn) drawable->Prepare(*target_, *camera);
            ++offstageDrawables_;
        }
    for (Transform* child : object.transform().Children())
        PrepareTree(child->gameObject());
}

void RenderSystem::SortWorld() {
    // Sorting orders change at run time, but the list stays nearly sorted: an insertion sort does
    // next to nothing then, and needs no scratch buffer as std::stable_sort does every frame.
    const auto before = [](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationOrder() < b->CreationOrder();
    };
    for (auto it = world_.begin(); it != world_.end(); ++it)
        std::rotate(std::upper_bound(world_.begin(), it, *it, before), it, std::next(it));
}

void RenderSystem::DrawWorld() {
    const Camera* camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Screen::Viewport v = Screen::GameViewport();
    target_->FillRect(WholeTarget(), camera->BackgroundColor());
    SortWorld();
    bool inView = false;
    for (WorldDrawable* d : world_) {
        // The list is sorted: past the background everything stays within the play field.
        if (!inView && d->SortingOrder() >= camera->BackgroundOrdersBelow()) {
            target_->ClipTo({v.x, v.y, v.width, v.height});
            inView = true;
        }
        d->Draw(*target_, *camera);
    }
    target_->ClipToFrameArea();
}

PixelRect RenderSystem::WholeTarget() const {
    return {0, 0, static_cast<float>(target_->Width()), static_cast<float>(target_->Height())};
}

bool RenderSystem::BackgroundCoversTarget() const {
    const Camera* camera = Camera::Main();
    return camera && camera->IsActiveAndEnabled() &&
           camera->BackgroundColor().Byte(camera->BackgroundColor().a) == 255;
}

void RenderSystem::Render() {
    if (!target_ || !drawing_) {
        // Frames not drawn need nothing made ready.
        unprepared_.clear();
        return;
    }
    // What came into the scene since the last frame starts rasterising on the worker: what is
    // in view is then made side by side while this frame is drawn, what is out of view before it
    // comes into view.
    PrepareNewDrawables();
    if (sceneReplaced_) PrepareInactiveDrawables();
    target_->BeginFrame();
    if (!BackgroundCoversTarget()) target_->Clear(Color{0, 0, 0, 1});
    target_->SetFrameArea(WholeTarget());
    DrawWorld();
    for (ScreenLayer* layer : screenLayers_)
        layer->DrawOnScreen(*target_);
    target_->Present();
}

}  // namespace rt
