#pragma once

#include "runtime/core/ActionList.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Selectable.hpp"

namespace rt {

class RectTransform;

// A value between minValue and maxValue, shown left to right: the fill rectangle spans its
// parent up to the value and the handle sits at it. Pressing or dragging on the slider moves the
// value to the pointer. onValueChanged receives every new value, from the pointer or SetValue.
class Slider : public Selectable {
  public:
    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    float Value() const;
    // Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    static void Reflect(TypeBuilder<Slider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ActionList<float> onValueChanged;

  private:
    float Constrain(float v) const;
    void MoveToPointer(Vec2 screenPixels);
    // The rectangle the value runs along: the handle's parent, else the fill's, else the slider.
    const RectTransform* SlideArea() const;
    void UpdateVisuals();

    float value = 0.0f;
};

}  // namespace rt
