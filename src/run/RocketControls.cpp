/*
 * Moves the rocket to the pointer while it is dragged and ends a freeze after a given time. OnDrag
 * obeys canControl, which FreezeCountdown sets back to true; switching it off is left to callers
 * of SetCanControl.
 */
#include "run/RocketControls.hpp"

#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/render/Camera.hpp"

RT_REGISTER_COMPONENT(RocketControls);

namespace {
// The first touch wins over the mouse.
rt::Vec2 PointerScreenPosition() {
    if (rt::Input::TouchCount() > 0) return rt::Input::GetTouch(0).position;
    return rt::Input::MousePosition();
}
}  // namespace

void RocketControls::Reflect(rt::TypeBuilder<RocketControls>& t) {
    // StartFreezeCountdown uses the RocketBehaviour on the same object without a null check, so it
    // relies on this requirement.
    t.NeedsOnObject<RocketBehaviour>()
        .Field("xRightBound", &RocketControls::xRightBound)
        .Field("xLeftBound", &RocketControls::xLeftBound)
        .Field("yUpBound", &RocketControls::yUpBound)
        .Field("yDownBound", &RocketControls::yDownBound)
        .Field("shockDisplay", &RocketControls::shockDisplay, rt::Required);
}

void RocketControls::OnDrag(const rt::PointerEventData&) {
    if (!GameManager::instance() || !GameManager::instance()->ConsumeFuel() || !canControl) return;
    const rt::Vec2 world = rt::Camera::Main()->ScreenToWorldPoint(PointerScreenPosition());
    // A point outside is ignored rather than clamped: the rocket stays where it was.
    if (InsideBounds(world)) transform().SetPosition({world.x, world.y, 0.0f});
}

// The edges count as inside: with bounds of -2 and 2, x = 2 is accepted and 2.1 is not.
bool RocketControls::InsideBounds(rt::Vec2 p) const {
    return xLeftBound <= p.x && p.x <= xRightBound && yDownBound <= p.y && p.y <= yUpBound;
}

void RocketControls::StartFreezeCountdown(float freezeTime) {
    StartRoutine(FreezeCountdown(freezeTime, GetComponent<RocketBehaviour>()->LaserHitSound()));
}

// The parameters are taken by value because the coroutine outlives the call that started it. The
// sound is tested after the wait, when it is about to be used.
rt::Routine RocketControls::FreezeCountdown(float freezeTime, rt::Ref<rt::AudioSource> laserSound) {
    co_await rt::WaitRealtime(freezeTime);
    if (laserSound) laserSound->Stop();
    shockDisplay->SetActive(false);
    canControl = true;
}
