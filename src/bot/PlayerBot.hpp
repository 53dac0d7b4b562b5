#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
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
// Every style plays as a human hand does: it sees only what is on the screen, acts on a look only
// a reaction time after it, and moves the finger in eased strokes (speeding up, then slowing down
// onto the goal) at a peak speed drawn anew for each plan. `idle` never touches the screen.
// `novice` drags slowly, decides only every half second or so, notices little, rests the hand now
// and then and lifts the finger off to press the rocket again. `casual` keeps the rocket low and
// sweeps it from side to side, notices a hazard coming only now and then, aims roughly and goes for
// a fuel canister only when one is close. `skilled` watches the field several times a second,
// dodges what would hit the rocket, whips the weight through the hazard nearest to it by dashing
// the rocket across above it, goes for canisters and pickups, and uses its boosters: the headstart
// at once, a refuel when the tank has room for it, the shield when nothing else saves the rocket.
// The figures of each style are in PlayerBot.cpp and the README.
class PlayerBot : public rt::EngineSystem {
  public:
    enum class Style { Idle, Novice, Casual, Skilled };
    static std::optional<Style> StyleNamed(std::string_view name);
    static std::string_view NameOf(Style style);

    // Ahead of the event system, so that the finger's changes make this frame's pointer events.
    int Order() const override { return -1100; }
    void BeginFrame() override;

    // Plays in this style from now on; keeps what it plays for Script only when `keepScript`, since
    // a finger change is kept for each frame it moves, all through a session of many runs.
    void Play(Style style, std::uint32_t seed, bool keepScript);
    // The finger changes played since Play, as an input script (the --input format) that plays
    // them again in the same frames, given the same frame lengths; no event unless kept.
    nlohmann::json Script() const;

    // How a style plays; the styles are sets of these.
    struct Manner {
        float thinkEvery;        // seconds between two looks that change the plan
        float thinkJitter;       // up to this much more, drawn anew each time
        float reaction;          // seconds from a look to the hand acting on it
        float handSpeedLow;      // world units a second a stroke peaks at, drawn between these two
        float handSpeedHigh;     //   anew for each plan
        float handAcceleration;  // world units a second squared the hand speeds up and slows down at
        float aimError;          // world units the goal misses by, at most, each way
        float lookAhead;         // seconds ahead a hazard's path is judged
        float noticeChance;      // chance that a look sees the hazards at all
        float pickupReach;       // how far the bot goes for a canister or pickup
        float pickupChance;      // chance that a look goes for one in reach
        bool whips;              // aims the weight at hazards; otherwise sweeps
        float sweepWidth;        // world units from the middle to either side that swipes reach
        float homeHeight;        // where the rocket stays when nothing calls it away
        float refuelBelow;       // uses a refuel once the fuel falls below this share of the tank
        bool shieldsWhenTrapped;
        float headstartChance;  // chance of using a held headstart as the run starts
        float restChance;       // chance that an untroubled look rests the hand: it holds still
        float restSeconds;      // a rest lasts 0.5 to 1.5 times this
        float regrabChance;     // chance that an untroubled look lifts the finger to press again
    };
    static const Manner& MannerOf(Style style);

  private:
    struct Played {
        double at;
        rt::PointerSample::Kind kind;
        rt::Vec2 reference;
    };

    // What a look decided, carried out a reaction time later.
    struct Plan {
        enum class Act { Move, Rest, Regrab };
        double due = 0.0;
        Act act = Act::Move;
        rt::Vec2 goal;
        float handSpeed = 0.0f;
        std::optional<UpgradeTypes> booster;
    };

    float Chance();
    float Between(float low, float high) { return low + (high - low) * Chance(); }
    void Track(RunView& view);
    Plan Think(const RunView& view);
    void CarryOut(const Plan& plan, const RunView& view);
    // The rocket is pressed where it is, give or take a little: a finger does not land exactly.
    void Grab(const RunView& view);
    // The point closest to `from` where no hazard seen comes near within the look-ahead.
    std::optional<rt::Vec2> SafePlaceNear(const RunView& view, rt::Vec2 from) const;
    // How far the nearest hazard stays from the rocket standing at `place` over `seconds`.
    float Clearance(const RunView& view, rt::Vec2 place, float seconds) const;
    bool PathClear(const RunView& view, rt::Vec2 from, rt::Vec2 to, float handSpeed) const;
    std::optional<rt::Vec2> PickupToFetch(const RunView& view, float handSpeed);
    const RunView::Thing* WhipTarget(const RunView& view) const;
    rt::Vec2 WhipPast(const RunView& view, const RunView::Thing& target);
    rt::Vec2 Swipe(const RunView& view);
    std::optional<UpgradeTypes> BoosterToUse(const RunView& view, bool trapped);
    void MoveFinger();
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
    rt::Vec2 handVelocity_;
    float handSpeed_ = 0.0f;
    // The hand holds still until the first, the finger stays off the screen until the second.
    double restUntil_ = 0.0;
    double liftedUntil_ = 0.0;
    // Looks taken and not yet acted on, the earliest first.
    std::deque<Plan> plans_;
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
    RunView::Memory memory_;
    bool keepScript_ = false;
    std::vector<Played> played_;
};
