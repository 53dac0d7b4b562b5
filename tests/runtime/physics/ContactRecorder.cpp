/*
 * Turns contact and pointer callbacks into journal entries and lets tests read them back by the
 * receiver's name. The Note overloads append to the one shared journal, so entries stand in the
 * order the callbacks came, across all recorders. Names and velocities are stored by value and
 * outlive the objects they describe.
 */
#include "runtime/physics/ContactRecorder.hpp"

RT_REGISTER_COMPONENT(ContactRecorder);

// Matching is by name alone, so objects that share a name share one list.
std::vector<std::string> ContactRecorder::Of(const std::string& receiver) {
    std::vector<std::string> out;
    for (const Entry& e : Journal())
        if (e.receiver == receiver) out.push_back(e.other.empty() ? e.what : e.what + ":" + e.other);
    return out;
}

std::vector<ContactRecorder::Entry> ContactRecorder::EntriesOf(const std::string& receiver) {
    std::vector<Entry> out;
    for (const Entry& e : Journal())
        if (e.receiver == receiver) out.push_back(e);
    return out;
}

void ContactRecorder::OnCollisionEnter2D(const rt::Collision2D& c) {
    // The entry is written before the hook runs, so it holds the velocity from before anything the
    // hook changes.
    Note("CollisionEnter", c);
    if (onCollisionEnter) onCollisionEnter(c);
}

void ContactRecorder::OnTriggerEnter2D(rt::Collider2D& other) {
    Note("TriggerEnter", other);
    if (onTriggerEnter) onTriggerEnter(other);
}

void ContactRecorder::Note(const char* what, const rt::Collision2D& c) {
    // A party without a rigidbody is recorded with zero velocity, just like a body at rest.
    Journal().push_back({rt::Time::FrameCount(),
                         gameObject().Name(),
                         what,
                         c.gameObject->Name(),
                         c.rigidbody ? c.rigidbody->Velocity() : rt::Vec2{},
                         {}});
}

void ContactRecorder::Note(const char* what, rt::Collider2D& other) {
    const rt::Rigidbody2D* body = other.AttachedRigidbody();
    Journal().push_back({rt::Time::FrameCount(),
                         gameObject().Name(),
                         what,
                         other.gameObject().Name(),
                         body ? body->Velocity() : rt::Vec2{},
                         {}});
}

void ContactRecorder::Note(const char* what, const rt::PointerEventData& e) {
    Journal().push_back({rt::Time::FrameCount(), gameObject().Name(), what, "", {}, e.worldPosition});
}
