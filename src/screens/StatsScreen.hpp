#pragma once

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Text.hpp"

// The statistics panel: the player's lifetime figures, written into their labels whenever the panel
// is shown.
class StatsScreen : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<StatsScreen>& t);
    void OnEnable() override;

  private:
    rt::Ref<rt::Text> totalDistanceText;
    rt::Ref<rt::Text> highestDistanceText;
    rt::Ref<rt::Text> deathsText;
    rt::Ref<rt::Text> totalGoldText;
    rt::Ref<rt::Text> objectsDestroyedText;
};
