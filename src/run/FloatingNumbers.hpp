#pragma once

#include <string>
#include <vector>

#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Color.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/data/Prefab.hpp"

namespace rt {
class Text;
}  // namespace rt

// Numbers that rise from where something happened and fade away, on the head-up display: the
// fuel a hit cost ("−15") over the rocket, the coins a broken hazard pays ("+3") over the hazard.
// Sits on a user-interface element that covers the canvas; each number is a copy of the `label`
// template placed over the world point. Real time drives them, so they finish during a pause too.
class FloatingNumbers : public rt::Behaviour {
  public:
    void Awake() override;
    void Update() override;

    // Hits that follow within `mergeSeconds` (a hazard that stays on the rocket costs fuel at
    // every physics step) add up in one number.
    void ShowFuelLost(rt::Vec2 world, float fuel);
    void ShowCoins(rt::Vec2 world, int coins);

    // "−15", "−7.5": the fuel rounded to a tenth, with a true minus sign.
    static std::string FuelText(float fuel);

    static void Reflect(rt::TypeBuilder<FloatingNumbers>& t);

  private:
    struct Flight {
        rt::Ref<rt::GameObject> label;
        rt::Vec2 start;
        float age = 0.0f;
        float fuel = 0.0f;
    };
    Flight* Launch(rt::Vec2 world, const std::string& text, rt::Color color);
    rt::Vec2 CanvasPoint(rt::Vec2 world) const;
    rt::Vec2 FreeStart(rt::Vec2 canvasPoint) const;
    void Place(Flight& flight) const;

    rt::Prefab label;
    // A light red: the damage flash's hue, kept lighter than the rocket's red paint so the two never blur.
    rt::Color fuelColor = rt::Color::FromBytes(255, 98, 98);
    rt::Color coinColor = rt::Color::FromBytes(255, 210, 63);
    float rise = 140.0f;  // canvas units over the whole flight
    float lifetime = 1.0f;
    float mergeSeconds = 0.3f;
    std::vector<Flight> flights_;
    rt::Ref<rt::GameObject> lastFuel_;
};
