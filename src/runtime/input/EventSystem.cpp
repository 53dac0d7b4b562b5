/*
 * Turns the pointer samples of a frame into hook calls on the behaviours of one object. BeginFrame
 * lets the script feed Input first, then takes the queued samples and passes them in order to
 * Handle, which tracks press and drag and calls Send. The object hit at Down stays in pressed_ and
 * gets the later events of that press, so moves cost no raycast.
 */
#include "runtime/input/EventSystem.hpp"

#include <algorithm>
#include <utility>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/Screen.hpp"

namespace rt {

EventSystem::EventSystem() {
    Input::Reset();
    AddRaycaster(world_);
    spareReceivers_.reserve(kReceiversRoom);
}

// Input's state is static and outlives this object; emptying it keeps a held finger or a queued
// sample from reaching the next event system.
EventSystem::~EventSystem() {
    Input::Reset();
}

// Keeps a plain pointer, so a raycaster must be removed before it is destroyed. The stable sort
// leaves equal priorities in the order they were added.
void EventSystem::AddRaycaster(PointerRaycaster& raycaster) {
    raycasters_.push_back(&raycaster);
    std::stable_sort(
        raycasters_.begin(), raycasters_.end(),
        [](const PointerRaycaster* a, const PointerRaycaster* b) { return a->Priority() > b->Priority(); });
}

void EventSystem::RemoveRaycaster(PointerRaycaster& raycaster) {
    std::erase(raycasters_, &raycaster);
}

GameObject* EventSystem::Raycast(Vec2 screenPixels) const {
    for (PointerRaycaster* r : raycasters_)
        if (GameObject* hit = r->Raycast(screenPixels)) return hit;
    return nullptr;
}

void EventSystem::Play(InputScript script) {
    script_ = std::move(script);
    scriptStart_ = Time::RealTime();
}

void EventSystem::BeginFrame() {
    if (script_) script_->PlayUntil(Time::RealTime() - scriptStart_);
    Input::TakePointerSamples(samples_);
    for (const PointerSample& sample : samples_)
        Handle(sample);
}

PointerEventData EventSystem::EventData(const PointerSample& sample) const {
    PointerEventData data;
    data.screenPosition = sample.position;
    if (const Camera* camera = Camera::Main())
        data.worldPosition = camera->ScreenToWorldPoint(sample.position);
    // A press has no delta, since lastPosition_ still belongs to an earlier sample.
    data.delta = sample.kind == PointerSample::Kind::Down ? Vec2{} : sample.position - lastPosition_;
    data.pointerId = sample.pointerId;
    return data;
}

void EventSystem::Handle(const PointerSample& sample) {
    const PointerEventData data = EventData(sample);
    lastPosition_ = sample.position;
    switch (sample.kind) {
        case PointerSample::Kind::Down:
            down_ = true;
            dragging_ = false;
            pressViewPoint_ = Screen::ToViewPoint(sample.position);
            pressed_ = Raycast(sample.position);
            Send(pressed_, &Behaviour::OnPointerDown, data);
            break;
        case PointerSample::Kind::Move:
            if (!down_) break;
            // Measured from the press point, not summed along the way: moves of 12 and then 9
            // units straight on give 12, then 21, and the second sends both OnBeginDrag and the
            // first OnDrag.
            if (!dragging_ &&
                Vec2::Distance(Screen::ToViewPoint(sample.position), pressViewPoint_) >= kDragThreshold) {
                dragging_ = true;
                Send(pressed_, &Behaviour::OnBeginDrag, data);
            }
            if (dragging_) Send(pressed_, &Behaviour::OnDrag, data);
            break;
        case PointerSample::Kind::Up: {
            if (!down_) break;
            down_ = false;
            // Emptied before the handlers run, so the press is already over for whatever they
            // call; the local copy carries the remaining events.
            const Ref<GameObject> pressed = std::exchange(pressed_, nullptr);
            Send(pressed, &Behaviour::OnPointerUp, data);
            if (pressed && Raycast(sample.position) == pressed.Get())
                Send(pressed, &Behaviour::OnPointerClick, data);
            if (dragging_) Send(pressed, &Behaviour::OnEndDrag, data);
            dragging_ = false;
            break;
        }
    }
}

void EventSystem::Send(const Ref<GameObject>& target, Hook hook, const PointerEventData& data) {
    if (!target) return;
    // The list is borrowed for the call: a handler that sends an event of its own gets a fresh one.
    std::vector<Ref<Behaviour>> receivers = std::exchange(spareReceivers_, {});
    target->GetComponents<Behaviour>(receivers);
    // Tested right before each call, since an earlier handler may have disabled a later behaviour.
    for (const Ref<Behaviour>& b : receivers)
        if (b && b->IsActiveAndEnabled()) (b.Get()->*hook)(data);
    receivers.clear();
    spareReceivers_ = std::move(receivers);
}

}  // namespace rt
