/*
 * Offers its own object as the target of a press within radius of its position, and is asked only
 * while enabled.
 */
#include "run/RocketGrabArea.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/render/Camera.hpp"

RT_REGISTER_COMPONENT(RocketGrabArea);

void RocketGrabArea::Reflect(rt::TypeBuilder<RocketGrabArea>& t) {
    t.Field("radius", &RocketGrabArea::radius);
}

void RocketGrabArea::OnEnable() {
    rt::Engine::Current().GetSystem<rt::EventSystem>().AddRaycaster(*this);
}

void RocketGrabArea::OnDisable() {
    // FindSystem can return null, so the removal is skipped when no event system is left.
    if (auto* events = rt::Engine::Current().FindSystem<rt::EventSystem>()) events->RemoveRaycaster(*this);
}

rt::GameObject* RocketGrabArea::Raycast(rt::Vec2 screenPixels) {
    const rt::Camera* camera = rt::Camera::Main();
    if (!camera || !camera->ListensTo(gameObject().Layer())) return nullptr;
    const rt::Vec2 world = camera->ScreenToWorldPoint(screenPixels);
    // With radius 0.8, a press 0.5 world units away hits and one 0.9 away returns null.
    return rt::Vec2::Distance(world, transform().Position().xy()) <= radius ? &gameObject() : nullptr;
}
