/*
 * Keeps the static state of mouse and touch and reduces both to a single pointer. SDL events and
 * scripted calls meet in the same change functions, which tell the observer first, then update the
 * state, then queue a sample if the change comes from the current driver. A press claims the
 * driver when there is none and its release frees it, so one press runs Down, Move, Up without
 * another source mixing in. The queue grows until TakePointerSamples collects it.
 */
#include "runtime/input/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "runtime/render/Screen.hpp"

namespace rt {
namespace {

// SDL numbers the buttons left 1, middle 2, right 3; the game asks for left 0, right 1, middle 2.
int ButtonIndex(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Further buttons keep SDL's number, 4 and up, which can't collide with the three above.
        default:
            return sdlButton;
    }
}

// SDL gives touch positions as fractions of the window: x 0.5 in a width of 540 becomes 270.
Vec2 FingerPosition(const SDL_TouchFingerEvent& e) {
    return {e.x * static_cast<float>(Screen::Width()), e.y * static_cast<float>(Screen::Height())};
}

// SDL gives mouse positions in window points; the game works in the pixels drawn.
Vec2 MousePixels(Sint32 x, Sint32 y) {
    const float scale = Screen::PixelsPerPoint();
    return {static_cast<float>(x) * scale, static_cast<float>(y) * scale};
}

}  // namespace

// The range is checked before the shift, because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. With mouseButtons_ at 5 (binary 101), buttons 0 and 2 are held.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 32 && (mouseButtons_ >> button) & 1u;
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Marking them as
            // mirrored keeps one touch from driving the pointer twice.
            MouseMove(MousePixels(event.motion.x, event.motion.y), event.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButton(ButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                        MousePixels(event.button.x, event.button.y), event.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_FINGERDOWN:
            FingerDown(event.tfinger.fingerId, FingerPosition(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            FingerMove(event.tfinger.fingerId, FingerPosition(event.tfinger));
            break;
        case SDL_FINGERUP:
            FingerUp(event.tfinger.fingerId, FingerPosition(event.tfinger));
            break;
        default:
            break;
    }
}

// Goes through the same functions as live input, so a replayed change is also heard by the
// observer, if one is set.
void Input::Apply(const InputChange& c) {
    switch (c.kind) {
        case InputChange::Kind::FingerDown:
            return FingerDown(c.fingerId, c.position);
        case InputChange::Kind::FingerMove:
            return FingerMove(c.fingerId, c.position);
        case InputChange::Kind::FingerUp:
            return FingerUp(c.fingerId, c.position);
        case InputChange::Kind::MouseMove:
            return MouseMove(c.position, c.mirrorsFinger);
        case InputChange::Kind::MouseButton:
            return MouseButton(c.button, c.down, c.position, c.mirrorsFinger);
    }
}

void Input::FingerDown(std::int64_t fingerId, Vec2 position) {
    if (observer_) observer_({InputChange::Kind::FingerDown, fingerId, 0, false, false, position});
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    // A second down of a finger already listed counts as a move, so there is no double entry and
    // no second Down sample. MoveFinger is used rather than FingerMove because the observer has
    // already heard this change.
    if (it != touches_.end()) return MoveFinger(fingerId, position);
    touches_.push_back({fingerId, position});
    // The finger is listed in touches_ even when something else drives the pointer; it just makes
    // no samples.
    if (driver_ != Driver::None) return;
    driver_ = Driver::Finger;
    drivingFinger_ = fingerId;
    Sample(PointerSample::Kind::Down, position, kFingerPointer);
}

void Input::FingerMove(std::int64_t fingerId, Vec2 position) {
    if (observer_) observer_({InputChange::Kind::FingerMove, fingerId, 0, false, false, position});
    MoveFinger(fingerId, position);
}

// A finger that is not down changes nothing here: it has no entry to update and can't be the
// driver.
void Input::MoveFinger(std::int64_t fingerId, Vec2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) t.position = position;
    if (driver_ == Driver::Finger && drivingFinger_ == fingerId)
        Sample(PointerSample::Kind::Move, position, kFingerPointer);
}

void Input::FingerUp(std::int64_t fingerId, Vec2 position) {
    if (observer_) observer_({InputChange::Kind::FingerUp, fingerId, 0, false, false, position});
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
    if (driver_ != Driver::Finger || drivingFinger_ != fingerId) return;
    // Other fingers still down do not take over. If A drives and B is also down, lifting A ends
    // the press, B's moves stay silent, and the next new press becomes the driver.
    driver_ = Driver::None;
    Sample(PointerSample::Kind::Up, position, kFingerPointer);
}

void Input::MouseMove(Vec2 position, bool mirrorsFinger) {
    if (observer_) observer_({InputChange::Kind::MouseMove, 0, 0, false, mirrorsFinger, position});
    mousePosition_ = position;
    // Without a press there is no driver, so plain hovering updates the position but queues
    // nothing.
    if (!mirrorsFinger && driver_ == Driver::Mouse)
        Sample(PointerSample::Kind::Move, position, PointerSample::kMouse);
}

void Input::MouseButton(int button, bool down, Vec2 position, bool mirrorsFinger) {
    if (observer_) observer_({InputChange::Kind::MouseButton, 0, button, down, mirrorsFinger, position});
    mousePosition_ = position;
    if (button >= 0 && button < 32) {
        if (down)
            mouseButtons_ |= 1u << button;
        else
            mouseButtons_ &= ~(1u << button);
    }
    // The mask above records every button in range, mirrored or not; pointer samples come from the
    // real left button alone. A left press made while a finger drives is ignored, and so is its
    // release as long as the finger still drives.
    if (mirrorsFinger || button != 0) return;
    if (down && driver_ == Driver::None) {
        driver_ = Driver::Mouse;
        Sample(PointerSample::Kind::Down, position, PointerSample::kMouse);
    } else if (!down && driver_ == Driver::Mouse) {
        driver_ = Driver::None;
        Sample(PointerSample::Kind::Up, position, PointerSample::kMouse);
    }
}

void Input::Sample(PointerSample::Kind kind, Vec2 position, int pointerId) {
    samples_.push_back({kind, position, pointerId});
}

void Input::TakePointerSamples(std::vector<PointerSample>& taken) {
    // The two lists trade places every frame: both get the capacity for a busy frame's samples (a tap
    // and a drag in one frame) in the first frames, not at the first busy one.
    if (taken.capacity() < kSamplesPerFrameRoom) taken.reserve(kSamplesPerFrameRoom);
    // Cleared before the swap, because this list becomes the new queue; old samples left in it
    // would be handed out again.
    taken.clear();
    std::swap(taken, samples_);
}

// Queued samples and held presses are dropped without an Up. The observer stays set, and
// drivingFinger_ may keep its old value because it is read only while driver_ is Finger.
void Input::Reset() {
    touches_.clear();
    mousePosition_ = {};
    mouseButtons_ = 0;
    driver_ = Driver::None;
    samples_.clear();
    // Room made at the start rather than at the first touch or the first busy frame.
    touches_.reserve(kFingersRoom);
    samples_.reserve(kSamplesPerFrameRoom);
}

}  // namespace rt
