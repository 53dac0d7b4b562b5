#include "bot/RunView.hpp"

#include <algorithm>
#include <string_view>

#include "run/BoosterButtons.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/RocketControls.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/physics/Rigidbody2D.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/render/SpriteRenderer.hpp"
#include "runtime/ui/Button.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "screens/SelectionScreen.hpp"

namespace {

struct TagKind {
    std::string_view tag;
    RunView::Kind kind;
};
// The tags of what a player tells apart on the field.
constexpr TagKind kKinds[] = {
    {"meteor", RunView::Kind::Meteor}, {"satellite", RunView::Kind::Satellite},
    {"UFO", RunView::Kind::Ufo},       {"Jelly", RunView::Kind::Jelly},
    {"Laser", RunView::Kind::Laser},   {"collect", RunView::Kind::Pickup},
};

// The result points into the constant table, so it outlives the call; null marks an object that
// the view leaves out.
const RunView::Kind* KindOf(const rt::GameObject& object) {
    for (const TagKind& k : kKinds)
        if (object.CompareTag(k.tag)) return &k.kind;
    return nullptr;
}

// How far what is drawn reaches from the object's centre; a laser gate's beam is its collider's width.
float RadiusOf(const rt::GameObject& object, RunView::Kind kind) {
    // Reach to each side of the centre, so the beam is 2.9 long; ClosestApproach in PlayerBot
    // builds its segment from this value and the rotation.
    constexpr float kLaserHalfWidth = 1.45f;
    constexpr float kUnseen = 0.3f;
    if (kind == RunView::Kind::Laser) return kLaserHalfWidth;
    const auto* sprite = object.GetComponent<rt::SpriteRenderer>();
    // Without a sprite there is no drawn size to measure, yet the thing still gets some extent.
    if (!sprite) return kUnseen;
    const rt::Vec2 size = sprite->DrawnSize();
    // A sprite drawn 2 by 1 gives 1.0: the circle covers the long side and overstates the short
    // one.
    return std::max(size.x, size.y) * 0.5f;
}

// The velocity of the object or of the group it moves with.
rt::Vec2 VelocityOf(const rt::GameObject& object) {
    // Starts at the object itself and climbs, so the nearest body wins even when it is at rest.
    // With no body up to the root, the velocity is zero.
    for (const rt::Transform* t = &object.transform(); t; t = t->Parent())
        if (const auto* body = t->gameObject().GetComponent<rt::Rigidbody2D>()) return body->Velocity();
    return {};
}

rt::Vec2 Flat(rt::Vec3 p) {
    return {p.x, p.y};
}

// The scene's booster buttons, as Engine::FindComponent finds them: the one found before while it
// stays, so that a look does not go through every component of the scene.
const BoosterButtons* TheBoosterButtons(RunView::Memory& memory) {
    const BoosterButtons* seen = memory.buttons.Get();
    if (seen && !seen->gameObject().IsDestroyRequested()) return seen;
    memory.buttons = rt::Engine::Current().FindComponent<BoosterButtons>();
    return memory.buttons.Get();
}

void LookAtBoosters(RunView& view, RunView::Memory& memory) {
    const BoosterButtons* buttons = TheBoosterButtons(memory);
    if (!buttons) return;
    for (int slot = 0; slot < 2; ++slot) {
        rt::GameObject* shown = buttons->ShownButton(slot);
        if (!shown) continue;
        const auto* button = shown->GetComponent<rt::Button>();
        const auto* rect = shown->GetComponent<rt::RectTransform>();
        if (!button || !rect || !button->IsInteractive()) continue;
        const rt::PixelRect r = rect->ScreenRect();
        view.boosters.push_back({BoosterSlots::Taken()[static_cast<size_t>(slot)],
                                 RunView::ScreenToReference({r.x + r.w * 0.5f, r.y + r.h * 0.5f})});
    }
}

// Whether any of the thing shows in the game view: a player sees nothing beyond its edges.
bool OnScreen(const RunView::Thing& thing) {
    const rt::Vec2 centre = RunView::WorldToReference(thing.position);
    const float pixelsPerUnit =
        rt::InputScript::kReferenceHeight / (2.0f * rt::Camera::Main()->OrthographicSize());
    const float reach = thing.radius * pixelsPerUnit;
    return centre.x + reach >= 0.0f && centre.x - reach <= rt::InputScript::kReferenceWidth &&
           centre.y + reach >= 0.0f && centre.y - reach <= rt::InputScript::kReferenceHeight;
}

}  // namespace

std::optional<RunView> RunView::Look(Memory& memory) {
    GameManager* run = GameManager::instance();
    rt::Engine& engine = rt::Engine::Current();
    rt::GameObject* rocket = engine.FindWithTag("rocket");
    rt::GameObject* weight = engine.FindWithTag("weight");
    if (!run || !rocket || !weight || !rt::Camera::Main()) return std::nullopt;
    RunView view;
    view.over = run->IsGameOver();
    view.running = run->ConsumeFuel() && !view.over;
    if (const auto* controls = rocket->GetComponent<RocketControls>())
        view.controlsFrozen = !controls->CanControl();
    view.rocket = Flat(rocket->transform().Position());
    view.weight = Flat(weight->transform().Position());
    view.weightVelocity = VelocityOf(*weight);
    view.fuel = run->CurrentFuel();
    view.tank = GameManager::StartFuel;
    const rt::GameObject* shield = engine.FindWithTag("shield");
    view.shieldUp = shield && shield->ActiveInHierarchy();
    view.warping = RocketBehaviour::IsWarpActive();
    engine.ForEachObject([&view](const rt::GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        const Kind* kind = KindOf(object);
        if (!kind) return;
        const Thing thing{*kind,
                          Flat(object.transform().Position()),
                          VelocityOf(object),
                          RadiusOf(object, *kind),
                          object.transform().Rotation(),
                          &object};
        if (!OnScreen(thing)) return;
        (*kind == Kind::Pickup ? view.pickups : view.hazards).push_back(thing);
    });
    LookAtBoosters(view, memory);
    return view;
}

// Where a finger aims at the world point: the pointer's aim ignores a screen shake, which moves
// only the picture, so the shake is taken out of where the point is drawn.
rt::Vec2 RunView::WorldToReference(rt::Vec2 world) {
    const rt::Camera& camera = *rt::Camera::Main();
    return ScreenToReference(camera.WorldToScreenPoint(world - camera.ShakeOffset()));
}

// The viewport's origin is taken off first, so margins around the game view do not shift the
// result. With the viewport at x 100 and 800 wide, pixel 500 lands at half the reference width.
// Nothing is clamped: a point outside the viewport falls outside the reference range.
rt::Vec2 RunView::ScreenToReference(rt::Vec2 screenPixels) {
    const rt::Screen::Viewport v = rt::Screen::GameViewport();
    return {(screenPixels.x - v.x) / v.width * rt::InputScript::kReferenceWidth,
            (screenPixels.y - v.y) / v.height * rt::InputScript::kReferenceHeight};
}
