/*
 * Runs a coin's trip as one routine: Start launches it, it waits, steps towards targetPos in real
 * time, credits the money to PlayerData, refreshes the run's money label and destroys its own
 * object.
 */
#include "pickups/MoveCoins.hpp"

#include <cmath>
#include <string>

#include "common/SaturatingAdd.hpp"
#include "progress/PlayerData.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/ui/Text.hpp"

RT_REGISTER_COMPONENT(MoveCoins);

namespace {
constexpr float kStepLength = 1.0f;
constexpr float kStepInterval = 0.1f;

rt::Vec3 MoveTowards(rt::Vec3 from, rt::Vec3 to, float most) {
    const rt::Vec3 delta = to - from;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Returning the target itself lets the walk's != test end the loop: with 0.4 units left and a
    // step of 1 the coin lands on it. This also keeps a zero length out of the division below.
    if (length <= most) return to;
    return from + delta * (most / length);
}
}  // namespace

void MoveCoins::Reflect(rt::TypeBuilder<MoveCoins>& t) {
    t.DestroysObjects().Field("targetPos", &MoveCoins::targetPos);
}

void MoveCoins::Start() {
    StartRoutine(WalkToTarget());
}

rt::Routine MoveCoins::WalkToTarget() {
    co_await rt::WaitRealtime(startWaitTime);
    while (transform().Position() != targetPos) {
        transform().SetPosition(MoveTowards(transform().Position(), targetPos, kStepLength));
        co_await rt::WaitRealtime(kStepInterval);
    }
    if (PlayerData* player = PlayerData::instance()) {
        player->SetCurrentMoney(SaturatingAdd(player->CurrentMoney(), moneyToAdd));
        // Without a run there is no label to refresh, but the money has been credited all the
        // same.
        if (rt::Text* label = GameManager::instance() ? GameManager::instance()->MoneyText() : nullptr)
            label->SetText(std::to_string(player->CurrentMoney()));
    }
    rt::Engine::Current().Destroy(&gameObject());
}
