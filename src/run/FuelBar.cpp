#include "run/FuelBar.hpp"

#include <algorithm>

#include "run/GameManager.hpp"
#include "runtime/core/Carrying.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Slider.hpp"

RT_REGISTER_COMPONENT(FuelBar);

void FuelBar::Reflect(rt::TypeBuilder<FuelBar>& t) {
    t.Field("fuelSliders", &FuelBar::fuelSliders, rt::Required, rt::Carrying<rt::Slider>{}, FillsWithImages)
        .Field("jellyColor", &FuelBar::jellyColor);
}

// The jelly's colour goes to the fill picture of every segment.
std::optional<std::string> FuelBar::FillsWithImages(const std::vector<rt::Ref<rt::GameObject>>& sliders) {
    for (const auto& object : sliders) {
        const rt::Slider* slider = object ? object->GetComponent<rt::Slider>() : nullptr;
        if (slider && !(slider->fillRect && slider->fillRect->GetComponent<rt::Image>()))
            return "a fill rectangle with an Image on the Slider of \"" + object->Name() + "\"";
    }
    return std::nullopt;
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
