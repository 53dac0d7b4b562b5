#pragma once

#include <optional>
#include <vector>

#include "common/UpgradeTypes.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"

class BoosterButtons;
namespace rt {
class GameObject;
}  // namespace rt

// What a player sees of a run on one frame: the rocket, the weight on its rope, the hazards and
// pickups on the screen (nothing above or beside it) with where they are heading, the fuel bar and the
// booster buttons. Built from the scene's objects as they stand, read-only: looking changes nothing in the
// game.
struct RunView {
    enum class Kind { Meteor, Satellite, Ufo, Jelly, Laser, Pickup };
    struct Thing {
        Kind kind;
        rt::Vec2 position;
        rt::Vec2 velocity;
        // Half the larger side of what is drawn, as far as the eye tells; a laser gate's half length.
        float radius;
        // Degrees the thing is turned by; a laser gate's beam lies along its turned x axis.
        float rotation;
        const rt::GameObject* object;
    };
    struct BoosterButton {
        UpgradeTypes kind;
        // The centre of the button in reference pixels of the game view.
        rt::Vec2 reference;
    };

    // True while the run advances: after the countdown, before the tank is empty.
    bool running = false;
    bool over = false;
    bool controlsFrozen = false;
    rt::Vec2 rocket;
    rt::Vec2 weight;
    rt::Vec2 weightVelocity;
    // Fuel left and the tank's size, as the fuel bar shows them.
    float fuel = 0.0f;
    float tank = 1.0f;
    bool shieldUp = false;
    bool warping = false;
    std::vector<Thing> hazards;
    std::vector<Thing> pickups;
    // The booster buttons that take a press now.
    std::vector<BoosterButton> boosters;

    // What the eye keeps from one look to the next: the booster buttons' behaviour, looked for
    // among the scene's objects again only once it has gone.
    struct Memory {
        rt::Ref<BoosterButtons> buttons;
    };

    // The current run scene, or nothing when none is open.
    static std::optional<RunView> Look(Memory& memory);
    // Where a finger aims at a point of the world, in reference pixels of the game view; and a
    // point of the screen in reference pixels.
    static rt::Vec2 WorldToReference(rt::Vec2 world);
    static rt::Vec2 ScreenToReference(rt::Vec2 screenPixels);
};
