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

constexpr std::array<std::pair<std::string_view, PlayerBot::Style>, 3> kStyleNames = {{
    {"idle", PlayerBot::Style::Idle},
    {"casual", PlayerBot::Style::Casual},
    {"skilled", PlayerBot::Style::Skilled},
}};

// thinkEvery, thinkJitter, handSpeed, aimError, lookAhead, noticeChance, pickupReach, pickupChance,
// whips, sweepWidth, homeHeight, refuelBelow, shieldsWhenTrapped, headstartChance
constexpr PlayerBot::Manner kCasual{0.45f, 0.35f, 12.0f, 0.6f,  0.7f, 0.55f, 2.2f,
                                    0.5f,  false, 2.6f,  -2.0f, 0.2f, false, 0.5f};
constexpr PlayerBot::Manner kSkilled{0.08f, 0.04f, 24.0f, 0.1f,  1.4f, 1.0f, 4.5f,
                                     1.0f,  true,  2.4f,  -0.5f, 0.0f, true, 1.0f};

// Where the rocket's controls take the rocket, kept a little inside so every goal is reachable.
constexpr float kLeftmost = -3.0f, kRightmost = 3.0f, kLowest = -4.9f, kHighest = 4.1f;
// The rocket's reach, as a circle, for judging what would hit it.
constexpr float kRocketRadius = 0.65f;
constexpr float kSafetyMargin = 0.35f;
// How far to either side of a hazard the rocket dashes to whip the weight through it.
constexpr float kWhipOffset = 1.7f;
constexpr float kArrived = 0.3f;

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

void PlayerBot::Play(Style style, std::uint32_t seed) {
    style_ = style;
    manner_ = style == Style::Skilled ? kSkilled : kCasual;
    // splitmix64's seeding: nearby seeds give unrelated streams.
    state_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    start_ = rt::Time::RealTime();
    nextThought_ = start_;
    played_.clear();
    seen_.clear();
    fingerDown_ = false;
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
    std::optional<RunView> view = RunView::Look();
    if (!view) {
        seen_.clear();
        return;
    }
    Track(*view);
    if (!view->running) {
        if (fingerDown_) Touch(Kind::Up, finger_);
        if (!view->over) triedHeadstart_ = false;
        tapAt_.reset();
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
    if (rt::Time::RealTime() >= nextThought_) {
        Think(*view);
        nextThought_ = rt::Time::RealTime() + manner_.thinkEvery + Between(0.0f, manner_.thinkJitter);
    }
    if (!tapAt_) MoveFinger(*view);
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

void PlayerBot::Think(const RunView& view) {
    const bool noticed = Chance() < manner_.noticeChance;
    const bool threatened = noticed && Clearance(view, view.rocket, manner_.lookAhead) < kSafetyMargin;
    std::optional<rt::Vec2> refuge = threatened ? SafePlaceNear(view, view.rocket) : std::nullopt;
    if (const std::optional<UpgradeTypes> booster = BoosterToUse(view, threatened && !refuge))
        return PressBooster(view, *booster);
    if (threatened) {
        goal_ = refuge ? *refuge : view.rocket;
        return;
    }
    rt::Vec2 goal;
    if (const std::optional<rt::Vec2> pickup = PickupToFetch(view)) {
        goal = *pickup;
    } else if (const RunView::Thing* target = manner_.whips && noticed ? WhipTarget(view) : nullptr) {
        goal = WhipPast(view, *target);
    } else {
        goal = Swipe(view);
    }
    const float e = manner_.aimError;
    goal = Clamped(goal + rt::Vec2{Between(-e, e), Between(-e, e)});
    // A way that leads into a hazard is not taken: the bot goes where it is safe instead.
    if (noticed && !PathClear(view, view.rocket, goal)) {
        const std::optional<rt::Vec2> safe = SafePlaceNear(view, goal);
        goal = safe && PathClear(view, view.rocket, *safe) ? *safe : view.rocket;
    }
    goal_ = goal;
}

float PlayerBot::Clearance(const RunView& view, rt::Vec2 place, float seconds) const {
    float clearance = std::numeric_limits<float>::max();
    for (const RunView::Thing& h : view.hazards)
        clearance = std::min(clearance, ClosestApproach(h, place, seconds) - kRocketRadius);
    return clearance;
}

// Whether the rocket can go straight from `from` to `to` at the bot's hand speed without a
// hazard coming near on the way or soon after it arrives.
bool PlayerBot::PathClear(const RunView& view, rt::Vec2 from, rt::Vec2 to) const {
    constexpr int kSteps = 4;
    const float travel = rt::Vec2::Distance(from, to) / manner_.handSpeed;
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

std::optional<rt::Vec2> PlayerBot::PickupToFetch(const RunView& view) {
    if (Chance() >= manner_.pickupChance) return std::nullopt;
    const RunView::Thing* nearest = nullptr;
    for (const RunView::Thing& p : view.pickups) {
        const float d = rt::Vec2::Distance(p.position, view.rocket);
        if (d <= manner_.pickupReach && p.position.y <= kHighest &&
            (!nearest || d < rt::Vec2::Distance(nearest->position, view.rocket)))
            nearest = &p;
    }
    if (!nearest) return std::nullopt;
    // Where it will be by the time the finger gets there.
    const float travel = rt::Vec2::Distance(nearest->position, view.rocket) / manner_.handSpeed;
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
    const rt::Vec2 ahead = target.position + target.velocity * 0.25f;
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

void PlayerBot::MoveFinger(const RunView& view) {
    if (!fingerDown_) {
        // Pick the rocket up where it is.
        finger_ = view.rocket;
        return Touch(Kind::Down, finger_);
    }
    const float step = manner_.handSpeed * rt::Time::UnscaledDeltaTime();
    const rt::Vec2 toGoal = goal_ - finger_;
    const float distance = toGoal.Magnitude();
    if (distance <= 1e-4f) return;
    finger_ = distance <= step ? goal_ : finger_ + toGoal * (step / distance);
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
    played_.push_back({rt::Time::RealTime() - start_, kind, reference});
}

nlohmann::json PlayerBot::Script() const {
    nlohmann::json events = nlohmann::json::array();
    for (const Played& p : played_) {
        const char* action = p.kind == Kind::Down ? "down" : p.kind == Kind::Move ? "move" : "up";
        events.push_back({{"at", p.at}, {action, {p.reference.x, p.reference.y}}});
    }
    return {{"events", events}};
}
