/*
 * Waits for a trigger contact with the destructible tag, then detaches the listed bodies, pushes
 * each one and switches its own object off.
 */
#include "hazards/Destroyer.hpp"

#include "common/Tags.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/physics/Collider2D.hpp"

RT_REGISTER_COMPONENT(Destroyer);

namespace {
constexpr float kLargestPush = 5.0f;
}  // namespace

void Destroyer::Reflect(rt::TypeBuilder<Destroyer>& t) {
    t.Field("windObjects", &Destroyer::windObjects).Field("launchmultiplier", &Destroyer::launchmultiplier);
}

void Destroyer::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Log::Info("hit");
    if (!other.gameObject().CompareTag(Tags::kDestructible)) return;
    LaunchParts();
    gameObject().SetActive(false);
}

void Destroyer::LaunchParts() {
    // Scales both axes of the push: with a multiplier of 3, each axis gets a force between -15 and
    // 15.
    const float m = static_cast<float>(launchmultiplier);
    for (const auto& part : windObjects) {
        if (!part) continue;
        // Parts leave the hierarchy before the object is switched off; a part still parented to it
        // would go inactive too.
        part->transform().SetParent(nullptr);
        const float a = rt::Random::Range(-kLargestPush, kLargestPush);
        const float b = rt::Random::Range(-kLargestPush, kLargestPush);
        part->AddForce({a * m, b * m}, rt::ForceMode2D::Force);
    }
}
