/*
 * Gathers a session's figures into one JSON object. FrameEnded passes each finished frame to the
 * frame cost and the run tracking; Of reads both as they stand when it is called, together with
 * the engine, the player and the shop.
 */
#include "app/SessionSummary.hpp"

#include <string>
#include <vector>

#include "app/PhysicsDigest.hpp"
#include "progress/PlayerData.hpp"
#include "progress/ShopItem.hpp"
#include "runtime/core/Engine.hpp"

namespace {
// The player's coins and destroyed objects.
void AddPlayerState(nlohmann::ordered_json& summary) {
    // Without a player both keys are left out instead of being written as zero.
    if (const PlayerData* player = PlayerData::instance()) {
        summary["money"] = player->CurrentMoney();
        summary["destroyedObjects"] = player->DestroyedObjects();
    }
}
}  // namespace

void SessionSummary::FrameEnded(const FrameStats::Moment& now) {
    frameStats_.EndFrame(now);
    runs_.AfterFrame();
}

nlohmann::ordered_json SessionSummary::Of(const rt::Engine* engine, long frames,
                                          double simulatedSeconds) const {
    // An ordered_json keeps its keys in the order they are first set, so the statements below fix
    // the order of the output.
    nlohmann::ordered_json summary;
    summary["scene"] = engine ? engine->CurrentSceneName() : "";
    summary["frames"] = frames;
    summary["simulatedSeconds"] = simulatedSeconds;
    summary["wallSeconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    summary["worstFrameMs"] = frameStats_.WorstFrameMs();
    if (const auto allocations = frameStats_.AllocationsPerFrame())
        summary["allocationsPerFrame"] = *allocations;
    runs_.AddLastRun(summary);
    AddPlayerState(summary);
    summary["scenes"] = engine ? engine->OpenedScenes() : std::vector<std::string>{};
    summary["purchases"] = ShopItem::PurchasesThisSession();
    summary["runs"] = runs_.Started();
    summary["physicsDigest"] = PhysicsDigest::Of(engine);
    return summary;
}
