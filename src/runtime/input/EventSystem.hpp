#pragma once

#include <optional>
#include <vector>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/core/PointerEventData.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/input/WorldRaycaster.hpp"

namespace rt {

class Behaviour;
class GameObject;
class PointerRaycaster;

// Turns the pointer changes of each frame into pointer events, at the start of the frame. The
// pointer goes down on the topmost hit of the registered raycasters (the UI before the world);
// every enabled behaviour on that object gets OnPointerDown, and, once the pointer has moved
// kDragThreshold reference pixels of the game view (10 window pixels in the default 540 x 960
// window; measured in the view, the same moves start a drag in a window of any size),
// OnBeginDrag and then OnDrag at every move; the drag stays with the object it started on
// wherever the pointer goes. Release gives OnPointerUp, then OnPointerClick if the pointer is
// still over the same object, then OnEndDrag if it dragged.
class EventSystem : public EngineSystem {
  public:
    static constexpr float kDragThreshold = 20.0f;

    EventSystem();
    ~EventSystem() override;

    int Order() const override { return -1000; }
    void BeginFrame() override;

    // Raycasters are asked in order of priority, highest first. The world raycaster is built in.
    void AddRaycaster(PointerRaycaster& raycaster);
    void RemoveRaycaster(PointerRaycaster& raycaster);
    GameObject* Raycast(Vec2 screenPixels) const;

    // Plays the script's events from now on, ahead of each frame's pointer events.
    void Play(InputScript script);
    const InputScript* Script() const { return script_ ? &*script_ : nullptr; }

  private:
    using Hook = void (Behaviour::*)(const PointerEventData&);
    void Handle(const PointerSample& sample);
    void Send(const Ref<GameObject>& target, Hook hook, const PointerEventData& data);
    PointerEventData EventData(const PointerSample& sample) const;

    WorldRaycaster world_;
    std::vector<PointerRaycaster*> raycasters_;
    std::optional<InputScript> script_;
    double scriptStart_ = 0.0;

    bool down_ = false;
    bool dragging_ = false;
    Ref<GameObject> pressed_;
    Vec2 pressViewPoint_;
    Vec2 lastPosition_;
    // Kept from frame to frame for their capacity.
    std::vector<PointerSample> samples_;
    // The behaviours of the object an event goes to: capacity for more than an object has, reserved at
    // the start rather than at the first tap on a richer object.
    static constexpr std::size_t kReceiversRoom = 16;
    std::vector<Ref<Behaviour>> spareReceivers_;
};

}  // namespace rt
