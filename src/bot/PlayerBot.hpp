#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bot/RunView.hpp"
#include "runtime/core/EngineSystem.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/input/Input.hpp"

// A player made of code. Each frame, before the pointer events are made, it looks at the run as a
// player sees it (RunView) and moves one finger: presses on the rocket and drags it, lifts the
// finger to tap a booster button. Everything it does goes through Input and the event system, as
// a real finger or an input script does; it never writes game state. Its chance comes from a
// generator of its own, so the game's random draws are the same with or without it, and the same
// style and seed play a run the same way every time.
//
// Styles: `idle` never touches the screen. `casual` keeps the rocket low and sweeps it slowly from
// side to side, thinks only every half second or so, notices a hazard coming only now and then,
// aims roughly and goes for a fuel canister only when one is close. `skilled` watches the whole
// field several times a second, dodges what would hit the rocket, whips the weight through the
// hazard nearest to it by dashing the rocket across above it, goes for canisters and pickups, and
// uses its boosters: the headstart at once, a refuel when the tank has room for it, the shield
// when nothing else saves the rocket.
class PlayerBot : public rt::EngineSystem {
  public:
    enum class Style { Idle, Casual, Skilled };
    static std::optional<Style> StyleNamed(std::string_view name);
    static std::string_view NameOf(Style style);

    // Ahead of the event system, so that the finger's changes make this frame's pointer events.
    int Order() const override { return -1100; }
    void BeginFrame() override;

    // Plays in this style from now on.
    void Play(Style style, std::uint32_t seed);
    // The finger changes played since Play, as an input script (the --input format) that plays
    // them again in the same frames, given the same frame lengths.
    nlohmann::json Script() const;

    // How a style plays; the three styles are three sets of these.
    struct Manner {
        float thinkEvery;    // seconds between two looks that change the plan
        float thinkJitter;   // up to this much more, drawn anew each time
        float handSpeed;     // world units a second the finger moves at most
        float aimError;      // world units the goal misses by, at most, each way
        float lookAhead;     // seconds ahead a hazard's path is judged
        float noticeChance;  // chance that a look sees the hazards at all
        float pickupReach;   // how far the bot goes for a canister or pickup
        float pickupChance;  // chance that a look goes for one in reach
        bool whips;          // aims the weight at hazards; otherwise sweeps
        float sweepWidth;    // world units from the middle to either side that swipes reach
        float homeHeight;    // where the rocket stays when nothing calls it away
        float refuelBelow;   // uses a refuel once the fuel falls below this share of the tank
        bool shieldsWhenTrapped;
        float headstartChance;  // chance of using a held headstart as the run starts
    };

  private:
    struct Played {
        double at;
        rt::PointerSample::Kind kind;
        rt::Vec2 reference;
    };

    float Chance();
    float Between(float low, float high) { return low + (high - low) * Chance(); }
    void Track(RunView& view);
    void Think(const RunView& view);
    // The point closest to `from` where no hazard seen comes near within the look-ahead.
    std::optional<rt::Vec2> SafePlaceNear(const RunView& view, rt::Vec2 from) const;
    // How far the nearest hazard stays from the rocket standing at `place` over `seconds`.
    float Clearance(const RunView& view, rt::Vec2 place, float seconds) const;
    bool PathClear(const RunView& view, rt::Vec2 from, rt::Vec2 to) const;
    std::optional<rt::Vec2> PickupToFetch(const RunView& view);
    const RunView::Thing* WhipTarget(const RunView& view) const;
    rt::Vec2 WhipPast(const RunView& view, const RunView::Thing& target);
    rt::Vec2 Swipe(const RunView& view);
    std::optional<UpgradeTypes> BoosterToUse(const RunView& view, bool trapped);
    void MoveFinger(const RunView& view);
    void PressBooster(const RunView& view, UpgradeTypes kind);
    void Touch(rt::PointerSample::Kind kind, rt::Vec2 world);
    void TouchReference(rt::PointerSample::Kind kind, rt::Vec2 reference);

    std::optional<Style> style_;
    Manner manner_{};
    std::uint64_t state_ = 0;
    double start_ = 0.0;
    double nextThought_ = 0.0;
    rt::Vec2 goal_;
    bool fingerDown_ = false;
    rt::Vec2 finger_;
    // A booster button to tap once the finger is up.
    std::optional<rt::Vec2> tapAt_;
    int whipSide_ = 1;
    bool triedHeadstart_ = false;
    double runStartedAt_ = -1.0;
    // Where each thing on the field was last frame, to tell where it is heading.
    struct Seen {
        rt::Ref<rt::GameObject> object;
        rt::Vec2 position;
    };
    std::unordered_map<const rt::GameObject*, Seen> seen_;
    std::vector<Played> played_;
};
