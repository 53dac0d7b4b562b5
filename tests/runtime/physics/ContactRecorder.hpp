#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/physics/Collision2D.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

// Writes every contact and pointer callback it gets to a journal shared by all recorders, with
// the frame it came in, and lets a test act inside a callback.
class ContactRecorder : public rt::Behaviour {
  public:
    struct Entry {
        long frame;
        std::string receiver;  // the name of the recorder's object
        std::string what;      // "CollisionEnter", "TriggerStay", "Drag", ...
        std::string other;     // the other party's object, for contacts
        rt::Vec2 otherVelocity;
        rt::Vec2 position;  // the pointer's world position, for pointer events
    };

    static std::vector<Entry>& Journal() {
        static std::vector<Entry> journal;
        return journal;
    }
    // The entries one object received, as "what:other" (or "what" for pointer events).
    static std::vector<std::string> Of(const std::string& receiver);
    static std::vector<Entry> EntriesOf(const std::string& receiver);

    std::function<void(const rt::Collision2D&)> onCollisionEnter;
    std::function<void(rt::Collider2D&)> onTriggerEnter;

    void OnCollisionEnter2D(const rt::Collision2D& c) override;
    void OnCollisionStay2D(const rt::Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(const rt::Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(rt::Collider2D& other) override;
    void OnTriggerStay2D(rt::Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(rt::Collider2D& other) override { Note("TriggerExit", other); }

    void OnPointerDown(const rt::PointerEventData& e) override { Note("PointerDown", e); }
    void OnBeginDrag(const rt::PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(const rt::PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(const rt::PointerEventData& e) override { Note("EndDrag", e); }
    void OnPointerUp(const rt::PointerEventData& e) override { Note("PointerUp", e); }
    void OnPointerClick(const rt::PointerEventData& e) override { Note("PointerClick", e); }

  private:
    void Note(const char* what, const rt::Collision2D& c);
    void Note(const char* what, rt::Collider2D& other);
    void Note(const char* what, const rt::PointerEventData& e);
};
