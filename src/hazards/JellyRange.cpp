/*
 * Passes the rocket's entering and leaving of the trigger on to the linked jelly, and ignores
 * other objects.
 */
#include "hazards/JellyRange.hpp"

#include "common/Tags.hpp"
#include "hazards/SpaceJelly.hpp"
#include "runtime/physics/Collider2D.hpp"

RT_REGISTER_COMPONENT(JellyRange);

namespace {}

void JellyRange::Reflect(rt::TypeBuilder<JellyRange>& t) {
    t.Field("jelly", &JellyRange::jelly);
}

void JellyRange::OnTriggerEnter2D(rt::Collider2D& other) {
    if (!jelly || !other.gameObject().CompareTag(Tags::kRocket)) return;
    // The target and the range flag change together here and in the exit handler, so an in-range
    // jelly has an object to follow.
    jelly->SetFollowObject(&other.gameObject());
    jelly->SetInRange(true);
}

void JellyRange::OnTriggerExit2D(rt::Collider2D& other) {
    if (!jelly || !other.gameObject().CompareTag(Tags::kRocket)) return;
    jelly->SetFollowObject(nullptr);
    jelly->SetInRange(false);
}
