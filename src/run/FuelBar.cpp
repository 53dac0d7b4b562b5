#include "run/FuelBar.hpp"

#include <algorithm>

#include "run/GameManager.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Slider.hpp"

RT_REGISTER_COMPONENT(FuelBar);

void FuelBar::Reflect(rt::TypeBuilder<FuelBar>& t) {
    t.Field("fuelSliders", &FuelBar::fuelSliders, rt::Required).Field("jellyColor", &FuelBar::jellyColor);
}

void FuelBar::Awake() {
    for (const auto& slider : fuelSliders)
        slider->SetActive(false);
    for (int i = 0; i <= LastShownSegment(); ++i)
        fuelSliders[i]->SetActive(true);
    // Not removed again: the bar and the run manager end with the same scene.
    if (GameManager* run = GameManager::instance())
        run->JellyOnRocketEvent.Add(this, &FuelBar::ChangeFuelbarColor);
}

// The count comes from the save file: the bar shows no segment it does not have, and always the base.
int FuelBar::LastShownSegment() const {
    if (fuelSliders.empty()) return -1;
    return std::clamp(CurrentNumFuelUpgrades, 0, static_cast<int>(fuelSliders.size()) - 1);
}

void FuelBar::SetFuel(float fuel) {
    for (int i = 0; i <= LastShownSegment(); ++i) {
        auto* slider = fuelSliders[i]->GetComponent<rt::Slider>();
        slider->SetValue(std::min(fuel, slider->maxValue));
    }
}

void FuelBar::ChangeFuelbarColor(bool jellyOnRocket) {
    const rt::Color color = jellyOnRocket ? jellyColor : rt::Color::White();
    for (const auto& slider : fuelSliders)
        slider->GetComponent<rt::Slider>()->fillRect->GetComponent<rt::Image>()->SetColor(color);
}
