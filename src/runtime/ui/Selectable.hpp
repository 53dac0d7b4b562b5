#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Color.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Graphic.hpp"

namespace rt {

// What buttons and sliders share: the interactable flag and the colour tints of the graphic
// they control (`targetGraphic`, or the graphic on their own object). A non-interactive control
// shows the disabled tint and ignores the pointer.
class Selectable : public Behaviour {
  public:
    int ExecutionOrder() const override { return -9000; }
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, and on an active object.
    bool IsInteractive() const { return interactable && IsActiveAndEnabled(); }

    static void Reflect(TypeBuilder<Selectable>& t);

    Ref<Graphic> targetGraphic;
    rt::Color normalColor = rt::Color::White();
    rt::Color pressedColor = rt::Color::FromBytes(200, 200, 200);
    rt::Color disabledColor = rt::Color::FromBytes(200, 200, 200, 128);

  protected:
    bool interactable = true;

  private:
    Graphic* Target() const;
    void ApplyTint();

    bool pressed_ = false;
};

}  // namespace rt
