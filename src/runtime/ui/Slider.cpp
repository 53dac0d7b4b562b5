/*
 * Turns a value into a fraction of its range and back: the pointer's place along the slide area
 * becomes a value, and the value becomes the anchors of the fill and handle. Pointer input ends in
 * SetValue, so it is constrained and announced just as a call from code is. The stored value may
 * fall outside a range changed later, so reads go through Constrain.
 */
#include "runtime/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/RectTransform.hpp"

namespace rt {

RT_REGISTER_COMPONENT(Slider);

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
    UpdateVisuals();
}

// The range may have been changed directly since the last frame.
void Slider::LateUpdate() {
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // std::clamp needs its low bound first, so a reversed range is put in order.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::Value() const {
    return Constrain(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A reversed range still works: from 10 down to 0, the value 8 gives (8 - 10) / (0 - 10) =
    // 0.2. Equal ends would divide by zero, hence the early return.
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    // Read through the constraint: with a range of 0 to 1 and a stored 3, SetValue(1) stores 1 and
    // raises nothing.
    const float before = Value();
    SetValueWithoutNotify(v);
    if (value != before) onValueChanged.Invoke(value);
}

const RectTransform* Slider::SlideArea() const {
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
        if (*part)
            if (const Transform* parent = (*part)->transform().Parent())
                if (auto* area = parent->gameObject().GetComponent<RectTransform>()) return area;
    return GetComponent<RectTransform>();
}

void Slider::MoveToPointer(Vec2 screen) {
    const RectTransform* area = SlideArea();
    if (!area) return;
    const UiRect r = area->Rect();
    const float width = r.Size().x;
    if (width <= 0) return;
    // Beyond either end the fraction stays at 0 or 1, so a drag may run past the area.
    const float t = std::clamp((Canvas::ScreenToCanvas(screen).x - r.min.x) / width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractive()) MoveToPointer(e.screenPosition);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractive()) MoveToPointer(e.screenPosition);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        // At t = 0.25 the fill spans the left quarter of its parent, plus whatever its sizeDelta
        // adds.
        fillRect->anchorMax = {t, 1.0f};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, 0.0f};
        handleRect->anchorMax = {t, 1.0f};
    }
}

}  // namespace rt
