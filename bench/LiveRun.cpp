/*
 * Plays a game session the same way on each run and reads its tallies from the game's singletons.
 * The constructor seeds the randomness, fixes the frame length and overrides the static start
 * fuel, all ahead of the scene load. The destructor puts the fuel back, so lifetimes of two runs
 * should not overlap: the later one would save the earlier one's override as its own.
 */
#include "LiveRun.hpp"

#include <string>

#include "progress/PlayerData.hpp"
#include "run/CoinManager.hpp"
#include "run/GameManager.hpp"
#include "runtime/audio/AudioSystem.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Screen.hpp"

LiveRun::LiveRun(Settings settings) : savedStartFuel_(GameManager::StartFuel) {
    // A fresh data directory has no save file, which the game warns of at every start.
    rt::Log::SetLevel(rt::LogLevel::Error);
    rt::Random::Seed(1);
    harness_ = std::make_unique<rt::Harness>();
    harness_->clock().Set(kFrameSeconds);
    GameManager::StartFuel = settings.startFuel;
    rt::Engine& engine = harness_->engine();
    if (settings.drawn) {
        rt::RenderSystem& render = engine.GetSystem<rt::RenderSystem>();
        render.UseOffscreenTarget(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
        render.SetDrawing(true);
        // As the game drawn for a player: no frame waits for a sound the worker renders.
        engine.GetSystem<rt::AudioSystem>().NeverWaitForTheWorker(true);
    }
    engine.GetSystem<rt::EventSystem>().Play(
        rt::InputScript::Load(rt::Assets::Path(std::string("input/") + settings.script).string()));
    harness_->LoadSceneFile(settings.scene);
}

LiveRun::~LiveRun() {
    // Reset by hand because members are otherwise destroyed after this body, when the fuel would
    // already be restored.
    harness_.reset();
    GameManager::StartFuel = savedStartFuel_;
}

int LiveRun::Broken() const {
    const PlayerData* player = PlayerData::instance();
    return player ? player->DestroyedObjects() : 0;
}

int LiveRun::Coins() const {
    const GameManager* run = GameManager::instance();
    // Zero also covers a manager that has no coin manager yet.
    return run && run->CoinM() ? run->CoinM()->CoinsCollected() : 0;
}
