#include "run/StartCountdown.hpp"

#include <string>

#include "run/BoosterButtons.hpp"
#include "run/GameManager.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/ui/Text.hpp"

RT_REGISTER_COMPONENT(StartCountdown);

namespace {
constexpr int kCountdownFrom = 3;
constexpr float kSecondsPerNumber = 1.0f;
}  // namespace

void StartCountdown::Reflect(rt::TypeBuilder<StartCountdown>& t) {
    t.Field("countdownText", &StartCountdown::countdownText, rt::Required)
        .Field("rayBlocker", &StartCountdown::rayBlocker, rt::Required)
        .Field("countdownSound", &StartCountdown::countdownSound, rt::Required)
        .Field("goSound", &StartCountdown::goSound)
        .Field("boosterButtons", &StartCountdown::boosterButtons);
}

// Switched off at creation, before any behaviour of the scene starts: the spawner's routine begins
// in its own Start, and must find spawning off whatever the order of the scene's objects.
void StartCountdown::Awake() {
    SetRunGoing(false);
}

// Without a run there is nothing to hold back; a run given up during the countdown stays over.
void StartCountdown::SetRunGoing(bool going) {
    GameManager* run = GameManager::instance();
    if (!run || run->IsGameOver()) return;
    if (Spawner* spawner = run->GetSpawner()) spawner->SetSpawn(going);
    run->SetConsumeFuel(going);
    if (boosterButtons) boosterButtons->SetUsable(going);
}

void StartCountdown::Start() {
    StartRoutine(StartCountdownRoutine());
}

rt::Routine StartCountdown::StartCountdownRoutine() {
    int countdown = kCountdownFrom;
    while (countdown > 0) {
        if (SessionValues::Current().paused) {
            co_await rt::NextFrame();
            continue;
        }
        countdownText->SetText(std::to_string(countdown));
        --countdown;
        countdownSound->Play();
        // Real time: a pause that begins during a number does not hold that number back.
        co_await rt::WaitRealtime(kSecondsPerNumber);
    }
    BeginRun();
}

void StartCountdown::BeginRun() {
    countdownText->SetEnabled(false);
    rayBlocker->SetActive(false);
    SetRunGoing(true);
    if (goSound) goSound->Play();
}
