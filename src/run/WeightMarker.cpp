/*
 * Keeps a badge at the edge of the view pointing to a weight that has left it. Each LateUpdate
 * first checks that the run goes on, then measures the weight's position from the camera's centre,
 * and either hides the badge or has Show place and turn it.
 */
#include "run/WeightMarker.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "run/GameManager.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/render/Camera.hpp"

RT_REGISTER_COMPONENT(WeightMarker);

void WeightMarker::Reflect(rt::TypeBuilder<WeightMarker>& t) {
    t.Field("weight", &WeightMarker::weight, rt::Required)
        .Field("badge", &WeightMarker::badge, rt::Required)
        .Field("pointer", &WeightMarker::pointer, rt::Required)
        .Field("reach", &WeightMarker::reach)
        .Field("margin", &WeightMarker::margin)
        .Field("pointerDistance", &WeightMarker::pointerDistance);
}

bool WeightMarker::Showing() const {
    return badge && badge->ActiveSelf();
}

// Only a run going on wants the weight found: during the start countdown, a pause or the game-over
// panel the weight cannot be swung, and the badge would only sit beside or under the panels.
bool WeightMarker::RunGoesOn() {
    const GameManager* run = GameManager::instance();
    // Fuel burning stands for the run going on: StartCountdown, for one, keeps it off until the
    // count ends.
    return !run || run->ConsumeFuel();
}

void WeightMarker::LateUpdate() {
    const rt::Camera* camera = rt::Camera::Main();
    if (!camera || !weight || !badge) return;
    if (!RunGoesOn()) {
        if (badge->ActiveSelf()) badge->SetActive(false);
        return;
    }
    const rt::Vec2 centre = camera->transform().Position().xy();
    const rt::Vec2 half{camera->HalfWidth(), camera->OrthographicSize()};
    const rt::Vec2 p = weight->transform().Position().xy() - centre;
    const bool inSight = std::abs(p.x) <= half.x + reach && std::abs(p.y) <= half.y + reach;
    if (inSight) {
        if (badge->ActiveSelf()) badge->SetActive(false);
        return;
    }
    // Held at zero or above, since std::clamp needs a lower bound no greater than the upper one; a
    // margin wider than the view puts the badge at its centre.
    const rt::Vec2 inner{std::max(0.0f, half.x - margin), std::max(0.0f, half.y - margin)};
    const rt::Vec2 at{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y)};
    // With half (2.8, 5), margin 0.56 and the weight at (4, 1) from the centre, the badge sits at
    // (2.24, 1) and the direction is (1.76, 0), straight right.
    Show(centre + at, p - at);
}

void WeightMarker::Show(rt::Vec2 at, rt::Vec2 toWeight) {
    if (!badge->ActiveSelf()) badge->SetActive(true);
    badge->transform().SetPosition({at.x, at.y, 0.0f});
    if (!pointer) return;
    const float angle = std::atan2(toWeight.y, toWeight.x);
    pointer->transform().SetLocalPosition(
        {std::cos(angle) * pointerDistance, std::sin(angle) * pointerDistance, 0.0f});
    // atan2 gives radians, turned into degrees here; an angle of zero points along positive x.
    pointer->transform().SetRotation(angle * 180.0f / std::numbers::pi_v<float>);
}
