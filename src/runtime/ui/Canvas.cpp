/*
 * Walks the object tree below a canvas to gather, draw and prepare its graphics, and converts
 * points between canvas units and screen pixels. Drawing collects the visible graphics depth first
 * and draws them in that order, so the tree decides what lies on top. The conversions ask for the
 * game view on each call and keep nothing, so a changed view counts from the next call on.
 */
#include "runtime/ui/Canvas.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/ui/Graphic.hpp"
#include "runtime/ui/UiSystem.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Canvas);

namespace {
// Goes up by one per canvas and is never set back, so two canvases with the same sortingOrder
// still differ in creation order.
long nextCreationOrder = 0;

void CollectFrom(const GameObject& object, std::vector<Graphic*>& out) {
    // An inactive object ends the walk for its whole subtree, while a disabled graphic drops out
    // alone and its children are still visited.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
    for (const Transform* child : object.transform().Children())
        CollectFrom(child->gameObject(), out);
}

// The graphics shown or hidden now, as `shown` says.
void PrepareFrom(const GameObject& object, bool shown, Renderer& renderer) {
    if (object.ActiveInHierarchy() == shown)
        for (const auto& c : object.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) g->Prepare(renderer);
    // Goes on below an object that did not match, since an active parent can have hidden children.
    for (const Transform* child : object.transform().Children())
        PrepareFrom(child->gameObject(), shown, renderer);
}
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

Canvas::Canvas() : creationOrder_(nextCreationOrder++) {}

void Canvas::OnEnable() {
    Engine::Current().GetSystem<UiSystem>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<UiSystem>()) system->Remove(*this);
}

bool Canvas::IsNested() const {
    // The search starts at the parent, so that this canvas cannot find itself.
    const Transform* parent = transform().Parent();
    return parent && parent->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    CollectFrom(gameObject(), out);
}

void Canvas::Draw(Renderer& renderer) const {
    // CollectGraphics only appends, so without this the pointers of the last call would be drawn
    // again.
    drawn_.clear();
    CollectGraphics(drawn_);
    for (Graphic* g : drawn_)
        g->Draw(renderer);
}

void Canvas::Prepare(Renderer& renderer) const {
    PrepareGraphics(gameObject(), renderer);
}

void Canvas::PrepareGraphics(const GameObject& root, Renderer& renderer) {
    PrepareFrom(root, true, renderer);
    PrepareFrom(root, false, renderer);
}

float Canvas::ScaleFactor() {
    return Screen::GameViewport().height / kReferenceHeight;
}

Vec2 Canvas::CanvasToScreen(Vec2 p) {
    const Screen::Viewport v = Screen::GameViewport();
    const float scale = v.height / kReferenceHeight;
    // Canvas y points up and screen y down, hence the subtraction: in a view 960 pixels high at
    // (0, 0) the scale is 0.5, and canvas point (100, 1920) lands on pixel (50, 0).
    return {v.x + p.x * scale, v.y + v.height - p.y * scale};
}

UiRect Canvas::LayoutArea() {
    const Screen::Viewport safe = Screen::SafeArea();
    const Vec2 topLeft = ScreenToCanvas({safe.x, safe.y});
    const Vec2 bottomRight = ScreenToCanvas({safe.x + safe.width, safe.y + safe.height});
    // The top left pixel corner has the smallest x but the largest canvas y, so min and max each
    // take one coordinate from either corner.
    return {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) {
    const Screen::Viewport v = Screen::GameViewport();
    const float scale = v.height / kReferenceHeight;
    return {(p.x - v.x) / scale, (v.y + v.height - p.y) / scale};
}

}  // namespace rt
