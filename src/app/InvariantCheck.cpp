/*
 * Tests the state a frame left behind against a set of rules and hands back the text of the first
 * one that fails. AfterFrame passes one Rules object through the checks of the run, the player and
 * the object tree, then compares the object count a scene begins with to that of its second load.
 * A run or player that does not exist is skipped. The scene bookkeeping carries over from one call
 * to the next, while the Rules object starts afresh each time.
 */
#include "app/InvariantCheck.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "progress/PlayerData.hpp"
#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/physics/Rigidbody2D.hpp"

namespace {

// A player holds at most this many boosters of one kind.
constexpr int kMostBoosters = 3;
// Fuel is a float summed step by step; the tank's edge is kept within this.
constexpr float kFuelSlack = 1e-3f;

bool Finite(float v) {
    return std::isfinite(v);
}

class Rules {
  public:
    // The first failure wins: later ones find broken already set, so the order of the calls
    // decides which rule is reported. Callers build the text even when the rule holds.
    void Require(bool holds, const std::string& rule) {
        if (!holds && !broken) broken = rule;
    }
    // Both ends are allowed. NaN and infinity fail whatever the bounds are.
    void Within(double value, double low, double high, const std::string& what) {
        Require(std::isfinite(value) && value >= low && value <= high,
                what + " = " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
                    std::to_string(high));
    }
    std::optional<std::string> broken;
};

void CheckRun(const GameManager& run, Rules& rules) {
    // The slack is at the top only: StartFuel + 0.0005 passes, while -0.0005 fails.
    rules.Within(run.CurrentFuel(), 0.0, GameManager::StartFuel + kFuelSlack, "fuel");
    rules.Within(run.Distance(), 0.0, std::numeric_limits<float>::max(), "distance");
    if (const Spawner* spawner = run.GetSpawner()) {
        rules.Within(spawner->CurrentAmountNormalObjects(), 0, spawner->TotalAmountNormalObjects(),
                     "normal objects");
        rules.Within(spawner->CurrentAmountOpponents(), 0, spawner->TotalAmountOpponents(), "opponents");
    }
}

void CheckPlayer(PlayerData& player, Rules& rules) {
    // A double holds every int exactly, so 2147483647 itself still passes.
    constexpr double most = std::numeric_limits<int>::max();
    rules.Within(player.CurrentMoney(), 0, most, "money");
    rules.Within(player.TotalGold(), 0, most, "total gold");
    rules.Within(player.TotalDistance(), 0, most, "total distance");
    rules.Within(player.HighestDistance(), 0, most, "highest distance");
    rules.Within(player.Deaths(), 0, most, "deaths");
    rules.Within(player.DestroyedObjects(), 0, most, "destroyed objects");
    for (const auto& entry : player.TemporaryItemsOwned())
        rules.Within(entry.Value, 0, kMostBoosters,
                     "boosters of kind " + std::to_string(static_cast<int>(entry.Key)));
}

void CheckObjects(const rt::Engine& engine, Rules& rules) {
    // A named std::function, since the lambda calls itself for the children. A parent is visited
    // before its children, so of several bad positions in one branch the topmost is reported.
    std::function<void(const rt::Transform&)> visit = [&](const rt::Transform& t) {
        const rt::GameObject& object = t.gameObject();
        const rt::Vec3 p = t.Position();
        rules.Require(Finite(p.x) && Finite(p.y) && Finite(p.z) && Finite(t.Rotation()),
                      "the position of " + object.Name() + " is not finite");
        if (const auto* body = object.GetComponent<rt::Rigidbody2D>()) {
            const rt::Vec2 v = body->Velocity();
            rules.Require(Finite(v.x) && Finite(v.y), "the velocity of " + object.Name() + " is not finite");
        }
        for (const rt::Transform* child : t.Children())
            visit(*child);
    };
    for (const rt::GameObject* root : engine.RootObjects())
        visit(root->transform());
}

}  // namespace

std::optional<std::string> InvariantCheck::AfterFrame(const rt::Engine& engine) {
    Rules rules;
    if (const GameManager* run = GameManager::instance()) CheckRun(*run, rules);
    if (PlayerData* player = PlayerData::instance()) CheckPlayer(*player, rules);
    CheckObjects(engine, rules);
    // The frame a scene arrives in. Its first load may find fewer objects kept from an earlier
    // scene; from the second on, each load must begin with as many objects as the second did.
    if (engine.CurrentSceneName() != lastScene_ ||
        static_cast<long>(engine.OpenedScenes().size()) != lastLoad_) {
        // Noted at once, so that later frames of the same load skip this block and objects that
        // come or go during play are not compared.
        lastScene_ = engine.CurrentSceneName();
        lastLoad_ = static_cast<long>(engine.OpenedScenes().size());
        const int count = engine.ObjectCount();
        const int loads = ++loadsOf_[lastScene_];
        if (loads == 2) baselines_[lastScene_] = count;
        // With 40, 37 and 37 objects in three loads the rule holds; a fourth load with 38 breaks
        // it.
        if (loads > 2)
            rules.Require(baselines_[lastScene_] == count,
                          "scene " + lastScene_ + " began with " + std::to_string(count) +
                              " objects, its second load with " + std::to_string(baselines_[lastScene_]));
    }
    return rules.broken;
}
