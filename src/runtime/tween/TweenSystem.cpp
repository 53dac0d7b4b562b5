#include "runtime/tween/TweenSystem.hpp"

#include <algorithm>

#include "runtime/core/Time.hpp"

namespace rt {
namespace {
constexpr double kTimeSlack = 1e-6;
// Room for the paths the game's tweens walk (a coin's flight, a saucer's zigzag), so that a
// reused state seldom needs more.
constexpr size_t kPathRoom = 8;
constexpr int kMostAhead = 1024;

bool HeldByAHandle(const std::shared_ptr<TweenState>& state) {
    return state.use_count() > 1;
}

// Moves the states that `leave` picks from `from` to the end of `to`, keeping the order of both.
template <class Leave>
void MoveOut(std::vector<std::shared_ptr<TweenState>>& from, std::vector<std::shared_ptr<TweenState>>& to,
             Leave leave) {
    size_t kept = 0;
    for (std::shared_ptr<TweenState>& state : from) {
        if (leave(state))
            to.push_back(std::move(state));
        else if (&from[kept++] != &state)
            from[kept - 1] = std::move(state);
    }
    from.resize(kept);
}
}  // namespace

TweenSystem::TweenSystem() {
    Reserve(kStatesReady);
}
TweenSystem::~TweenSystem() = default;

std::shared_ptr<TweenState> TweenSystem::FreeState() {
    // States whose last handle has let go since they died join the idle ones.
    if (idle_.empty()) MoveOut(held_, idle_, [](const auto& state) { return !HeldByAHandle(state); });
    if (idle_.empty()) {
        ++statesMade_;
        return NewState();
    }
    std::shared_ptr<TweenState> state = std::move(idle_.back());
    idle_.pop_back();
    return state;
}

std::shared_ptr<TweenState> TweenSystem::NewState() {
    auto state = std::make_shared<TweenState>();
    state->alive = false;
    state->path.Reserve(kPathRoom);
    return state;
}

void TweenSystem::Reserve(int tweens) {
    // Bounded: the number may come from scene data.
    for (int i = 0; i < std::min(tweens, kMostAhead); ++i) {
        ++statesMade_;
        idle_.push_back(NewState());
    }
    // Room in every list a state passes through.
    const size_t states = static_cast<size_t>(statesMade_);
    for (auto* list : {&tweens_, &held_, &idle_})
        list->reserve(states);
}

std::shared_ptr<TweenState> TweenSystem::Start(float duration) {
    std::shared_ptr<TweenState> state = FreeState();
    state->startTime = Time::GameTime();
    state->duration = duration;
    state->ease = Ease::Linear;
    state->autoKill = true;
    state->alive = true;
    state->complete = false;
    tweens_.push_back(state);
    return state;
}

void TweenSystem::AfterRoutines() {
    const double now = Time::GameTime();
    // Tweens started by a completion below begin with the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Held here too: a completion may start tweens, and the list may move.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (!tween->alive || tween->complete) continue;
        const double elapsed = now - tween->startTime;
        if (elapsed <= 0.0 && tween->duration > 0.0f) continue;
        // Game time adds up frame lengths in float steps: 5 frames of 0.02 s fall a hair short of 0.1 s.
        const bool done = elapsed >= tween->duration - kTimeSlack;
        const float progress = done ? 1.0f : static_cast<float>(elapsed / tween->duration);
        if (!tween->apply || !tween->apply(Easing::Evaluate(tween->ease, progress))) {
            tween->alive = false;
            continue;
        }
        if (!done) continue;
        tween->complete = true;
        if (tween->onComplete) tween->onComplete();
        if (tween->autoKill) tween->alive = false;
    }
    // A dead tween lets go of what its functions hold; handles to it only read its flags.
    for (const std::shared_ptr<TweenState>& state : tweens_)
        if (!state->alive) {
            state->apply = nullptr;
            state->onComplete = nullptr;
        }
    MoveOut(tweens_, held_, [](const auto& state) { return !state->alive; });
    MoveOut(held_, idle_, [](const auto& state) { return !HeldByAHandle(state); });
}

}  // namespace rt
