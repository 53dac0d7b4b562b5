#include "bot/PlayerBot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "run/GameManager.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/input/InputScript.hpp"

namespace {

using Kind = rt::PointerSample::Kind;

constexpr std::array<std::pair<std::string_view, PlayerBot::Style>, 4> kStyleNames = {{
    {"idle", PlayerBot::Style::Idle},
    {"novice", PlayerBot::Style::Novice},
    {"casual", PlayerBot::Style::Casual},
    {"skilled", PlayerBot::Style::Skilled},
}};

// A first-time player: a slow, careful hand, long looks, rests and re-grabs.
constexpr PlayerBot::Manner kNovice{.thinkEvery = 0.3f,
                                    .thinkJitter = 0.3f,
                                    .reaction = 0.35f,
                                    .handSpeedLow = 3.0f,
                                    .handSpeedHigh = 9.0f,
                                    .handAcceleration = 30.0f,
                                    .aimError = 0.8f,
                                    .lookAhead = 0.6f,
                                    .noticeChance = 0.45f,
                                    .pickupReach = 1.8f,
                                    .pickupChance = 0.4f,
                                    .whips = false,
                                    .sweepWidth = 2.6f,
                                    .homeHeight = -2.0f,
                                    .refuelBelow = 0.2f,
                                    .shieldsWhenTrapped = false,
                                    .headstartChance = 0.5f,
                                    .restChance = 0.12f,
                                    .restSeconds = 1.0f,
                                    .regrabChance = 0.08f};
constexpr PlayerBot::Manner kCasual{.thinkEvery = 0.45f,
                                    .thinkJitter = 0.35f,
                                    .reaction = 0.3f,
                                    .handSpeedLow = 7.0f,
                                    .handSpeedHigh = 16.0f,
                                    .handAcceleration = 60.0f,
                                    .aimError = 0.6f,
                                    .lookAhead = 0.7f,
                                    .noticeChance = 0.55f,
                                    .pickupReach = 2.2f,
                                    .pickupChance = 0.5f,
                                    .whips = false,
                                    .sweepWidth = 2.6f,
                                    .homeHeight = -2.0f,
                                    .refuelBelow = 0.2f,
                                    .shieldsWhenTrapped = false,
                                    .headstartChance = 0.5f,
                                    .restChance = 0.04f,
                                    .restSeconds = 0.6f,
                                    .regrabChance = 0.02f};
constexpr PlayerBot::Manner kSkilled{.thinkEvery = 0.25f,
                                     .thinkJitter = 0.15f,
                                     .reaction = 0.25f,
                                     .handSpeedLow = 14.0f,
                                     .handSpeedHigh = 24.0f,
                                     .handAcceleration = 120.0f,
                                     .aimError = 0.4f,
                                     .lookAhead = 1.4f,
                                     .noticeChance = 0.85f,
                                     .pickupReach = 4.5f,
                                     .pickupChance = 1.0f,
                                     .whips = true,
                                     .sweepWidth = 2.4f,
                                     .homeHeight = -0.5f,
                                     .refuelBelow = 0.0f,
                                     .shieldsWhenTrapped = true,
                                     .headstartChance = 1.0f,
                                     .restChance = 0.0f,
                                     .restSeconds = 0.0f,
                                     .regrabChance = 0.0f};
constexpr PlayerBot::Manner kIdle{};

// Where the rocket's controls take the rocket, kept a little inside so every goal is reachable.
constexpr float kLeftmost = -3.0f, kRightmost = 3.0f, kLowest = -4.9f, kHighest = 4.1f;
// The rocket's reach, as a circle, for judging what would hit it.
constexpr float kRocketRadius = 0.65f;
constexpr float kSafetyMargin = 0.35f;
// How far to either side of a hazard the rocket dashes to whip the weight through it.
constexpr float kWhipOffset = 1.7f;
constexpr float kArrived = 0.3f;
// How far from the rocket's centre a finger lands when it presses the rocket, at most, each way.
constexpr float kGrabError = 0.2f;
// How long a finger lifted to press again stays off the screen.
constexpr float kLiftLow = 0.2f, kLiftHigh = 0.45f;

rt::Vec2 Clamped(rt::Vec2 p) {
    return {std::clamp(p.x, kLeftmost, kRightmost), std::clamp(p.y, kLowest, kHighest)};
}

bool Breakable(RunView::Kind kind) {
    return kind != RunView::Kind::Laser && kind != RunView::Kind::Pickup;
}

// The distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(rt::Vec2 p, rt::Vec2 a, rt::Vec2 b) {
    const rt::Vec2 ab = b - a;
    const float length2 = ab.SqrMagnitude();
    const float t = length2 > 0.0f ? std::clamp(rt::Vec2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return rt::Vec2::Distance(p, a + ab * t);
}

// The least distance between `place` and the thing's edge over the coming `seconds`, the thing
// keeping its heading. A laser gate is a beam: what counts is the distance to the beam.
float ClosestApproach(const RunView::Thing& thing, rt::Vec2 place, float seconds) {
    if (thing.kind == RunView::Kind::Laser) {
        constexpr float kDegrees = 3.14159265f / 180.0f;
        const rt::Vec2 along =
            rt::Vec2{std::cos(thing.rotation * kDegrees), std::sin(thing.rotation * kDegrees)} * thing.radius;
        float best = std::numeric_limits<float>::max();
        for (float s = 0.0f; s <= seconds + 1e-3f; s += 0.1f) {
            const rt::Vec2 centre = thing.position + thing.velocity * s;
            best = std::min(best, DistanceToSegment(place, centre - along, centre + along));
        }
        return best;
    }
    const rt::Vec2 offset = thing.position - place;
    const float speed2 = thing.velocity.SqrMagnitude();
    const float t =
        std::clamp(speed2 > 0.0f ? -rt::Vec2::Dot(offset, thing.velocity) / speed2 : 0.0f, 0.0f, seconds);
    return std::max(0.0f, (offset + thing.velocity * t).Magnitude() - thing.radius);
}

}  // namespace

std::optional<PlayerBot::Style> PlayerBot::StyleNamed(std::string_view name) {
    for (const auto& [text, style] : kStyleNames)
        if (text == name) return style;
    return std::nullopt;
}

std::string_view PlayerBot::NameOf(Style style) {
    for (const auto& [text, s] : kStyleNames)
        if (s == style) return text;
    return "";
}

const PlayerBot::Manner& PlayerBot::MannerOf(Style style) {
    switch (style) {
        case Style::Novice:
            return kNovice;
        case Style::Casual:
            return kCasual;
        case Style::Skilled:
            return kSkilled;
        case Style::Idle:
            break;
    }
    return kIdle;
}

void PlayerBot::Play(Style style, std::uint32_t seed, bool keepScript) {
    style_ = style;
    keepScript_ = keepScript;
    manner_ = MannerOf(style);
    // splitmix64's seeding: nearby seeds give unrelated streams.
    state_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    start_ = rt::Time::RealTime();
    nextThought_ = start_;
    played_.clear();
    seen_.clear();
    plans_.clear();
    fingerDown_ = false;
    handVelocity_ = {};
    restUntil_ = liftedUntil_ = 0.0;
    tapAt_.reset();
}

float PlayerBot::Chance() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void PlayerBot::BeginFrame() {
    if (!style_ || *style_ == Style::Idle) return;
    std::optional<RunView> view = RunView::Look(memory_);
    if (!view) {
        seen_.clear();
        return;
    }
    Track(*view);
    if (!view->running) {
        if (fingerDown_) Touch(Kind::Up, finger_);
        if (!view->over) triedHeadstart_ = false;
        tapAt_.reset();
        plans_.clear();
        handVelocity_ = {};
        return;
    }
    if (tapAt_) {
        // A finger cannot drag the rocket and press a button at once: lift it, then tap.
        if (fingerDown_) return Touch(Kind::Up, finger_);
        TouchReference(Kind::Down, *tapAt_);
        TouchReference(Kind::Up, *tapAt_);
        tapAt_.reset();
        return;
    }
    const double now = rt::Time::RealTime();
    if (now >= nextThought_) {
        plans_.push_back(Think(*view));
        plans_.back().due = now + manner_.reaction;
        nextThought_ = now + manner_.thinkEvery + Between(0.0f, manner_.thinkJitter);
    }
    while (!plans_.empty() && plans_.front().due <= now) {
        CarryOut(plans_.front(), *view);
        plans_.pop_front();
    }
    if (tapAt_ || now < liftedUntil_) return;
    if (!fingerDown_) return Grab(*view);
    if (now < restUntil_) {
        handVelocity_ = {};
        return;
    }
    MoveFinger();
}

// Things a player sees moving: where each is heading, from where it was the frame before.
void PlayerBot::Track(RunView& view) {
    const float dt = rt::Time::DeltaTime();
    std::unordered_map<const rt::GameObject*, Seen> now;
    for (std::vector<RunView::Thing>* things : {&view.hazards, &view.pickups})
        for (RunView::Thing& thing : *things) {
            const auto before = seen_.find(thing.object);
            if (before != seen_.end() && before->second.object.Get() == thing.object && dt > 0.0f)
                thing.velocity = (thing.position - before->second.position) / dt;
            now[thing.object] = {rt::Ref<rt::GameObject>(const_cast<rt::GameObject*>(thing.object)),
                                 thing.position};
        }
    seen_ = std::move(now);
}

PlayerBot::Plan PlayerBot::Think(const RunView& view) {
    Plan plan;
    plan.handSpeed = Between(manner_.handSpeedLow, manner_.handSpeedHigh);
    const bool noticed = Chance() < manner_.noticeChance;
    const bool threatened = noticed && Clearance(view, view.rocket, manner_.lookAhead) < kSafetyMargin;
    std::optional<rt::Vec2> refuge = threatened ? SafePlaceNear(view, view.rocket) : std::nullopt;
    plan.booster = BoosterToUse(view, threatened && !refuge);
    if (plan.booster) return plan;
    if (threatened) {
        plan.goal = refuge ? *refuge : view.rocket;
        return plan;
    }
    if (Chance() < manner_.restChance) {
        plan.act = Plan::Act::Rest;
        return plan;
    }
    if (Chance() < manner_.regrabChance) {
        plan.act = Plan::Act::Regrab;
        return plan;
    }
    rt::Vec2 goal;
    if (const std::optional<rt::Vec2> pickup = PickupToFetch(view, plan.handSpeed)) {
        goal = *pickup;
    } else if (const RunView::Thing* target = manner_.whips && noticed ? WhipTarget(view) : nullptr) {
        goal = WhipPast(view, *target);
    } else {
        goal = Swipe(view);
    }
    const float e = manner_.aimError;
    goal = Clamped(goal + rt::Vec2{Between(-e, e), Between(-e, e)});
    // A way that leads into a hazard is not taken: the bot goes where it is safe instead.
    if (noticed && !PathClear(view, view.rocket, goal, plan.handSpeed)) {
        const std::optional<rt::Vec2> safe = SafePlaceNear(view, goal);
        goal = safe && PathClear(view, view.rocket, *safe, plan.handSpeed) ? *safe : view.rocket;
    }
    plan.goal = goal;
    return plan;
}

void PlayerBot::CarryOut(const Plan& plan, const RunView& view) {
    const double now = rt::Time::RealTime();
    if (plan.booster) return PressBooster(view, *plan.booster);
    switch (plan.act) {
        case Plan::Act::Rest:
            restUntil_ = now + manner_.restSeconds * Between(0.5f, 1.5f);
            return;
        case Plan::Act::Regrab:
            if (fingerDown_) Touch(Kind::Up, finger_);
            handVelocity_ = {};
            liftedUntil_ = now + Between(kLiftLow, kLiftHigh);
            return;
        case Plan::Act::Move:
            goal_ = plan.goal;
            handSpeed_ = plan.handSpeed;
            return;
    }
}

void PlayerBot::Grab(const RunView& view) {
    finger_ =
        Clamped(view.rocket + rt::Vec2{Between(-kGrabError, kGrabError), Between(-kGrabError, kGrabError)});
    goal_ = finger_;
    handVelocity_ = {};
    Touch(Kind::Down, finger_);
}

float PlayerBot::Clearance(const RunView& view, rt::Vec2 place, float seconds) const {
    float clearance = std::numeric_limits<float>::max();
    for (const RunView::Thing& h : view.hazards)
        clearance = std::min(clearance, ClosestApproach(h, place, seconds) - kRocketRadius);
    return clearance;
}

// Whether the rocket can go straight from `from` to `to` at the bot's hand speed without a
// hazard coming near on the way or soon after it arrives.
bool PlayerBot::PathClear(const RunView& view, rt::Vec2 from, rt::Vec2 to, float handSpeed) const {
    constexpr int kSteps = 4;
    const float travel = rt::Vec2::Distance(from, to) / handSpeed;
    for (int i = 1; i <= kSteps; ++i) {
        const float share = static_cast<float>(i) / kSteps;
        const float seconds = travel * share + (i == kSteps ? manner_.lookAhead : 0.2f);
        if (Clearance(view, rt::Vec2::Lerp(from, to, share), seconds) < kSafetyMargin) return false;
    }
    return true;
}

std::optional<rt::Vec2> PlayerBot::SafePlaceNear(const RunView& view, rt::Vec2 from) const {
    std::optional<rt::Vec2> best;
    float bestCost = std::numeric_limits<float>::max();
    for (float x = kLeftmost; x <= kRightmost + 1e-3f; x += 0.5f)
        for (float dy = -1.5f; dy <= 1.5f + 1e-3f; dy += 0.75f) {
            const rt::Vec2 place = Clamped({x, from.y + dy});
            if (Clearance(view, place, manner_.lookAhead) < kSafetyMargin) continue;
            const float cost = rt::Vec2::Distance(place, from);
            if (cost < bestCost) {
                bestCost = cost;
                best = place;
            }
        }
    return best;
}

std::optional<rt::Vec2> PlayerBot::PickupToFetch(const RunView& view, float handSpeed) {
    if (Chance() >= manner_.pickupChance) return std::nullopt;
    const RunView::Thing* nearest = nullptr;
    for (const RunView::Thing& p : view.pickups) {
        const float d = rt::Vec2::Distance(p.position, view.rocket);
        if (d <= manner_.pickupReach && p.position.y <= kHighest &&
            (!nearest || d < rt::Vec2::Distance(nearest->position, view.rocket)))
            nearest = &p;
    }
    if (!nearest) return std::nullopt;
    // Where it will be by the time the finger gets there, the look acted on a reaction later.
    const float travel = rt::Vec2::Distance(nearest->position, view.rocket) / handSpeed + manner_.reaction;
    return nearest->position + nearest->velocity * travel;
}

// The hazard the weight is nearest to, among those on screen that it can break.
const RunView::Thing* PlayerBot::WhipTarget(const RunView& view) const {
    const RunView::Thing* target = nullptr;
    for (const RunView::Thing& h : view.hazards)
        if (Breakable(h.kind) && h.position.y < kHighest + 1.5f && h.position.y > kLowest &&
            (!target ||
             rt::Vec2::Distance(h.position, view.weight) < rt::Vec2::Distance(target->position, view.weight)))
            target = &h;
    return target;
}

// Dashes the rocket from one side of the target to the other, high enough above it that the
// rocket passes clear while the weight, hanging below, is whipped across through it.
rt::Vec2 PlayerBot::WhipPast(const RunView& view, const RunView::Thing& target) {
    const float clear = target.radius + kRocketRadius + kSafetyMargin + 0.4f;
    const float above = std::clamp(view.rocket.y - view.weight.y, clear, 3.0f);
    // Where the target will be as the dash starts, the look acted on a reaction later.
    const rt::Vec2 ahead = target.position + target.velocity * (0.25f + manner_.reaction);
    rt::Vec2 goal{ahead.x + static_cast<float>(whipSide_) * kWhipOffset, ahead.y + above};
    if (rt::Vec2::Distance(Clamped(goal), view.rocket) < kArrived) {
        whipSide_ = -whipSide_;
        goal.x = ahead.x + static_cast<float>(whipSide_) * kWhipOffset;
    }
    return goal;
}

// A stroke of the finger from where the rocket is to somewhere else along the bottom of the
// screen: the weight swings behind and, now and then, fast enough to break what it meets.
rt::Vec2 PlayerBot::Swipe(const RunView& view) {
    if (rt::Vec2::Distance(goal_, view.rocket) > kArrived) return goal_;
    const float w = manner_.sweepWidth;
    return {Between(-w, w), manner_.homeHeight + Between(-0.8f, 0.8f)};
}

std::optional<UpgradeTypes> PlayerBot::BoosterToUse(const RunView& view, bool trapped) {
    const auto held = [&view](UpgradeTypes kind) {
        return std::ranges::any_of(view.boosters,
                                   [kind](const RunView::BoosterButton& b) { return b.kind == kind; });
    };
    if (!triedHeadstart_ && held(UpgradeTypes::HEADSTART) && !view.warping) {
        triedHeadstart_ = true;
        if (Chance() < manner_.headstartChance) return UpgradeTypes::HEADSTART;
    }
    if (trapped && manner_.shieldsWhenTrapped && held(UpgradeTypes::NUMSHIELDS) && !view.shieldUp)
        return UpgradeTypes::NUMSHIELDS;
    if (!held(UpgradeTypes::REFUEL)) return std::nullopt;
    // The skilled refuel as soon as the tank has room for a whole refuel; the others wait for the
    // low-fuel warning.
    const float room = view.tank - view.fuel;
    const float refuel = view.tank * GameManager::RefuelPercent / 100.0f;
    if (manner_.refuelBelow > 0.0f ? view.fuel < manner_.refuelBelow * view.tank : room >= refuel)
        return UpgradeTypes::REFUEL;
    return std::nullopt;
}

void PlayerBot::PressBooster(const RunView& view, UpgradeTypes kind) {
    for (const RunView::BoosterButton& b : view.boosters)
        if (b.kind == kind) tapAt_ = b.reference;
}

// An eased stroke: the hand speeds up at its acceleration to the plan's peak speed and slows down
// in time to stop on the goal. A new goal met mid-stroke bends the stroke rather than restarting it.
void PlayerBot::MoveFinger() {
    const float dt = rt::Time::UnscaledDeltaTime();
    const rt::Vec2 toGoal = goal_ - finger_;
    const float distance = toGoal.Magnitude();
    if (distance <= 1e-4f && handVelocity_.SqrMagnitude() <= 1e-6f) return;
    const float a = manner_.handAcceleration;
    const float wanted = std::min(handSpeed_, std::sqrt(2.0f * a * distance));
    const rt::Vec2 desired = distance > 1e-4f ? toGoal * (wanted / distance) : rt::Vec2{};
    rt::Vec2 change = desired - handVelocity_;
    const float most = a * dt;
    if (const float size = change.Magnitude(); size > most) change *= most / size;
    handVelocity_ += change;
    const rt::Vec2 step = handVelocity_ * dt;
    if (step.Magnitude() >= distance) {
        finger_ = goal_;
        handVelocity_ = {};
    } else {
        finger_ = Clamped(finger_ + step);
    }
    Touch(Kind::Move, finger_);
}

void PlayerBot::Touch(Kind kind, rt::Vec2 world) {
    TouchReference(kind, RunView::WorldToReference(world));
}

void PlayerBot::TouchReference(Kind kind, rt::Vec2 reference) {
    const rt::Vec2 screen = rt::InputScript::ToScreen(reference);
    switch (kind) {
        case Kind::Down:
            rt::Input::FingerDown(rt::InputScript::kFingerId, screen);
            fingerDown_ = true;
            break;
        case Kind::Move:
            rt::Input::FingerMove(rt::InputScript::kFingerId, screen);
            break;
        case Kind::Up:
            rt::Input::FingerUp(rt::InputScript::kFingerId, screen);
            fingerDown_ = false;
            break;
    }
    if (keepScript_) played_.push_back({rt::Time::RealTime() - start_, kind, reference});
}

nlohmann::json PlayerBot::Script() const {
    nlohmann::json events = nlohmann::json::array();
    for (const Played& p : played_) {
        const char* action = p.kind == Kind::Down ? "down" : p.kind == Kind::Move ? "move" : "up";
        events.push_back({{"at", p.at}, {action, {p.reference.x, p.reference.y}}});
    }
    return {{"events", events}};
}
