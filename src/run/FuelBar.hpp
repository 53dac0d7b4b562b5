#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/SessionValues.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Color.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"

// The fuel display of the run: one slider for the base tank and one more for each tank upgrade
// bought. Only as many are shown as the tank has levels, each filled up to its own maximum.
class FuelBar : public rt::Behaviour {
  public:
    // Tank upgrades bought; each one adds a segment.
    static inline int& CurrentNumFuelUpgrades = SessionValues::Current().fuelUpgrades;

    void Awake() override;

    void SetFuel(float fuel);
    void ChangeFuelbarColor(bool jellyOnRocket);

    static void Reflect(rt::TypeBuilder<FuelBar>& t);

  private:
    static std::optional<std::string> FillsWithImages(const std::vector<rt::Ref<rt::GameObject>>& sliders);

    int LastShownSegment() const;

    std::vector<rt::Ref<rt::GameObject>> fuelSliders;
    rt::Color jellyColor = rt::Color::White();
};
