#include "app/SessionRuns.hpp"

#include <string>

#include "common/UpgradeTypes.hpp"
#include "run/BoosterButtons.hpp"
#include "run/BuffItem.hpp"
#include "run/CoinManager.hpp"
#include "run/RunTally.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/SceneManager.hpp"

namespace {
// How often a pickup gave each kind of buff in the run.
nlohmann::ordered_json BuffsPicked(const GameManager& run) {
    nlohmann::ordered_json picked = {{"magnet", 0}, {"shield", 0}, {"emp", 0}};
    for (const rt::Ref<BuffItem>& buff : run.PossibleBuffs()) {
        if (!buff) continue;
        nlohmann::ordered_json& count = picked[std::string(buff->Kind())];
        count = count.get<int>() + buff->TimesPicked();
    }
    return picked;
}

// How many boosters of each kind the run used.
nlohmann::ordered_json BoostersUsed() {
    nlohmann::ordered_json used = nlohmann::ordered_json::object();
    const BoosterButtons* buttons = rt::Engine::Current().FindComponent<BoosterButtons>();
    for (const UpgradeTypes kind : {UpgradeTypes::REFUEL, UpgradeTypes::NUMSHIELDS, UpgradeTypes::HEADSTART})
        used[std::string(UpgradeTypeName(kind))] = buttons ? buttons->TimesUsed(kind) : 0;
    return used;
}
}  // namespace

// A scene is replaced at the end of a frame after its load began, so the run's state is taken on
// each frame of the load: the last of them is the run as it was left.
void SessionRuns::AfterFrame() {
    GameManager* run = GameManager::instance();
    if (!run) return;
    if (run != current_.Get()) {
        current_ = run;
        ++started_;
        playSeconds_ = 0.0;
        advancing_ = false;
    }
    // A frame counts as play when the run advanced as it began: after the countdown, not paused,
    // before the tank was empty.
    if (advancing_) playSeconds_ += rt::Time::UnscaledDeltaTime();
    advancing_ = run->ConsumeFuel() && !run->IsGameOver();
    if (rt::SceneManager::Current().IsLoading()) left_ = StateOf(*run, playSeconds_);
}

void SessionRuns::AddLastRun(nlohmann::ordered_json& summary) const {
    const GameManager* run = GameManager::instance();
    const nlohmann::ordered_json state = run ? StateOf(*run, playSeconds_) : left_;
    for (const auto& [field, value] : state.items())
        summary[field] = value;
}

nlohmann::ordered_json SessionRuns::StateOf(const GameManager& run, double playSeconds) {
    nlohmann::ordered_json state;
    state["distance"] = run.Distance();
    state["fuel"] = run.CurrentFuel();
    state["gameOver"] = run.IsGameOver();
    if (const CoinManager* coins = run.CoinM()) state["coinsCollected"] = coins->CoinsCollected();
    const RunTally& tally = run.Tally();
    state["spawned"] = tally.Spawned();
    state["destroyed"] = tally.Destroyed();
    state["freezes"] = tally.Freezes();
    state["jellyClingSeconds"] = tally.JellyClingSeconds(rt::Time::GameTime());
    if (const Spawner* spawner = run.GetSpawner()) {
        state["normalObjects"] = spawner->CurrentAmountNormalObjects();
        state["normalObjectsCap"] = spawner->TotalAmountNormalObjects();
        state["opponents"] = spawner->CurrentAmountOpponents();
        state["opponentsCap"] = spawner->TotalAmountOpponents();
    }
    state["buffsPicked"] = BuffsPicked(run);
    state["boostersUsed"] = BoostersUsed();
    state["runSeconds"] = playSeconds;
    if (const CoinManager* coins = run.CoinM()) state["runCoins"] = coins->CoinsCollected();
    return state;
}
