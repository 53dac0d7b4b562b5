#include "run/GameManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.hpp"
#include "audio/AudioPause.hpp"
#include "common/ClassWideState.hpp"
#include "progress/PlayerData.hpp"
#include "run/BGManager.hpp"
#include "run/BoosterButtons.hpp"
#include "run/BuffItem.hpp"
#include "run/CoinManager.hpp"
#include "run/FuelBar.hpp"
#include "run/GameOverDisplay.hpp"
#include "run/HazardTempo.hpp"
#include "run/RocketBehaviour.hpp"
#include "run/Spawner.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Text.hpp"

RT_REGISTER_COMPONENT(GameManager);

namespace {
[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add([] { rt::Time::SetTimeScale(1.0f); });
}  // namespace

namespace {

// The keys of the starting speed values, made once: the values are looked up at every raise.
const std::string kFuelConsuptionTimeKey = "fuelConsuptionTime";
const std::string kSpawnRateLowerBoundKey = "spawnRateLowerBound";
const std::string kSpawnRateUpperBoundKey = "spawnRateUpperBound";
const std::string kDistancePerSecondKey = "distancePerSecond";
const std::string kLowerVelocityRangeKey = "lowerVelocityRange";
const std::string kUpperVelocityRangeKey = "upperVelocityRange";
constexpr const char* kDistanceUnit = " KM";
// An absolute amount of fuel, not a share of the tank: bigger tanks warn just as late.
constexpr float kLowFuelThreshold = 30.0f;
constexpr rt::Color kLowFuelRed = rt::Color::FromBytes(222, 22, 22, 255);
constexpr rt::Color kJellyPurple = rt::Color::FromBytes(124, 2, 180, 255);
constexpr int kLayerCount = 32;
}  // namespace

void GameManager::Reflect(rt::TypeBuilder<GameManager>& t) {
    t.Field("lowerRate", &GameManager::lowerRate)
        .Field("fuelConsuptionTime", &GameManager::fuelConsuptionTime)
        .Field("mPerSec", &GameManager::mPerSec)
        .Field("limitFuelConsumptionTime", &GameManager::limitFuelConsumptionTime)
        .Field("lowestSpawnInterval", &GameManager::lowestSpawnInterval)
        .Field("sectionLength", &GameManager::sectionLength)
        .Field("raisePercentage", &GameManager::raisePercentage)
        .Field("increaseIndexAmount", &GameManager::increaseIndexAmount)
        .Field("possibleBuffs", &GameManager::possibleBuffs)
        .Field("moneyText", &GameManager::moneyText, rt::Required)
        .Field("distanceText", &GameManager::distanceText, rt::Required)
        .Field("bgManagers", &GameManager::bgManagers, rt::Required)
        .Field("spawner", &GameManager::spawner, rt::Required)
        .Field("coinManager", &GameManager::coinManager)
        .Field("gameOverObject", &GameManager::gameOverObject, rt::Required)
        .Field("fuelBar", &GameManager::fuelBar, rt::Required)
        .Field("fillColor", &GameManager::fillColor, rt::Required)
        .Field("inputMasks", &GameManager::inputMasks)
        .Field("shieldObj", &GameManager::shieldObj)
        .Field("crashSound", &GameManager::crashSound, rt::Required)
        .Field("fuelLowSound", &GameManager::fuelLowSound, rt::Required)
        .Field("useRefuelSound", &GameManager::useRefuelSound, rt::Required)
        .Method("Refuel", &GameManager::Refuel)
        .Method("ActivateShield", &GameManager::ActivateShield)
        .Method("ActivateWarp", &GameManager::ActivateWarp);
}

void GameManager::Awake() {
    _instance = this;
    JellyOnRocketEvent.Add(this, &GameManager::JellyFuelColor);
    ApplyInputMasks();
    RecordBeforeRun();
    // Every hazard in play joins these two as it wakes and leaves as it goes: a run holds about
    // ten at once.
    GameOverEvent.Reserve(kSoundListenersAtOnce);
    PauseAllAudioEvent.Reserve(kSoundListenersAtOnce);
    GameOverEvent.Add(this, &GameManager::StopSounds);
    AudioPause::Join(PauseAllAudioEvent, *this);
    TimeTillBottomRaiseEvent.Add(&HazardTempo::RaiseAll);
}

// What a restart from the pause menu gives back: the coins and boosters the run began with.
// A run opened without player data began with nothing, and records nothing.
void GameManager::RecordBeforeRun() {
    PlayerData* player = PlayerData::instance();
    if (!player) return;
    const PlayerData::OwnedBoosters& boosters = player->TemporaryItemsOwned();
    beforeRun.Add("currentMoney", player->CurrentMoney());
    beforeRun.Add("numShields", boosters.Item(UpgradeTypes::NUMSHIELDS));
    beforeRun.Add("refuels", boosters.Item(UpgradeTypes::REFUEL));
    beforeRun.Add("headstarts", boosters.Item(UpgradeTypes::HEADSTART));
}

void GameManager::ApplyInputMasks() {
    unsigned mask = 0;
    for (int layer : inputMasks)
        if (layer >= 0 && layer < kLayerCount) mask |= 1u << layer;
    if (rt::Camera* camera = rt::Camera::Main()) camera->SetEventMask(mask);
}

void GameManager::Start() {
    InRun = true;
    // Straight to the field: the bar and the fill keep their authored look until the first tick.
    currentFuel = StartFuel;
    if (const PlayerData* player = PlayerData::instance())
        moneyText->SetText(std::to_string(player->CurrentMoney()));
    ShowDistance();
    RecordInitialSpeedValues();
    StartMusic();
    StartRoutine(UseFuel());
    StartRoutine(RaiseDistance());
}

// The music object comes from an earlier scene; a run opened on its own plays without it.
void GameManager::StartMusic() {
    if (rt::AudioSource* music = AudioManager::MusicSource()) music->Play();
}

void GameManager::OnDestroy() {
    TimeTillBottomRaiseEvent.Remove(&HazardTempo::RaiseAll);
    GameOverEvent.Remove(this, &GameManager::StopSounds);
    AudioPause::Leave(PauseAllAudioEvent, *this);
}

void GameManager::LowerFuel(float lower) {
    SetCurrentFuel(currentFuel - lower);
}

void GameManager::AddFuel(float addedFuel) {
    SetCurrentFuel(currentFuel + addedFuel);
}

void GameManager::SetCurrentFuel(float value) {
    // A finished run keeps its empty tank: a second hit in the same physics step, or a step the
    // frame still owed, must not end the run again and count it twice.
    if (isGameOver) return;
    currentFuel = value > StartFuel ? StartFuel : value;
    if (currentFuel <= 0.0f) {
        SetIsGameOver(true);
        gameOverObject->GameOver();
        currentFuel = 0.0f;
        ShowLowFuel(currentFuel);
    } else if (currentFuel > kLowFuelThreshold) {
        ShowNormalFuel();
    } else {
        ShowLowFuel(currentFuel);
    }
    fuelBar->SetFuel(std::trunc(currentFuel));
}

void GameManager::ShowNormalFuel() {
    fillColor->SetColor(normalFuelColor);
    if (fuelLowSound->IsPlaying()) fuelLowSound->Stop();
}

void GameManager::ShowLowFuel(float fuel) {
    // Halves round to the even neighbour, so the blink follows whole units of the draining fuel.
    const long rounded = std::lrint(fuel);
    fillColor->SetColor(rounded % 3 == 0 ? normalFuelColor : kLowFuelRed);
    if (!fuelLowSound->IsPlaying() && !isGameOver) fuelLowSound->Play();
}

void GameManager::SetIsGameOver(bool value) {
    isGameOver = value;
    if (!value) return;
    if (!crashPlayed) {
        crashSound->Play();
        crashPlayed = true;
    }
    GameOverEvent.Raise();
}

void GameManager::SetDistance(float value) {
    const float old = distance;
    distance = value;
    if (!RocketBehaviour::IsWarpActive()) return;
    headstartDistanceCounter += std::fabs(old - distance);
    // The warp ends only once it has finished speeding up, so it covers at least the length.
    if (headstartDistanceCounter >= HeadstartLength &&
        RocketBehaviour::CurrentWarpSpeedFactor() >= RocketBehaviour::TargetWarpSpeedFactor()) {
        RocketBehaviour::SetIsWarpActive(false);
        headstartDistanceCounter = 0.0f;
    }
}

rt::Routine GameManager::UseFuel() {
    for (;;) {
        if (consumeFuel) {
            LowerFuel(lowerRate);
            co_await rt::WaitRealtime(fuelConsuptionTime);
        } else {
            co_await rt::NextFrame();
        }
    }
}

bool GameManager::DistanceHeldBack() const {
    return SessionValues::Current().paused || isGameOver || !spawner->Spawn() || !consumeFuel;
}

rt::Routine GameManager::RaiseDistance() {
    for (;;) {
        while (DistanceHeldBack())
            co_await rt::NextFrame();
        co_await rt::WaitRealtime(timeIntervalDistance[RocketBehaviour::IsWarpActive() ? 1 : 0]);
        if (!isGameOver) SetDistance(distance + mPerSec);
        ShowDistance();
        RaiseSpeed();
    }
}

void GameManager::RecordInitialSpeedValues() {
    for (size_t i = 0; i < bgManagers.size(); ++i)
        initialSpeedValues.Add("speedBG" + std::to_string(i), bgManagers[i]->speed);
    initialSpeedValues.Add(kFuelConsuptionTimeKey, fuelConsuptionTime);
    initialSpeedValues.Add(kSpawnRateLowerBoundKey, spawner->InvokeTimeRange()[0]);
    initialSpeedValues.Add(kSpawnRateUpperBoundKey, spawner->InvokeTimeRange()[1]);
    initialSpeedValues.Add(kDistancePerSecondKey, mPerSec);
    initialSpeedValues.Add(kLowerVelocityRangeKey, spawner->VelocityRange()[0]);
    initialSpeedValues.Add(kUpperVelocityRangeKey, spawner->VelocityRange()[1]);
}

void GameManager::RaiseSpeed() {
    if (distance < raiseIndex * static_cast<float>(sectionLength)) return;
    raiseIndex += increaseIndexAmount;
    const float p = static_cast<float>(raisePercentage);
    // The layers gain ten times the percentage, the fall speeds twice, without limit.
    for (size_t i = 0; i < bgManagers.size(); ++i)
        bgManagers[i]->speed += Initial("speedBG" + std::to_string(i)) * p / 10.0f;
    // Tested before the step, so the interval can end up to one step below the limit.
    if (fuelConsuptionTime >= limitFuelConsumptionTime)
        fuelConsuptionTime =
            std::max(0.0f, fuelConsuptionTime - Initial(kFuelConsuptionTimeKey) * p / 100.0f);
    mPerSec += Initial(kDistancePerSecondKey) * p / 100.0f;
    std::vector<float>& velocity = spawner->VelocityRange();
    velocity[0] += Initial(kLowerVelocityRangeKey) * p / 50.0f;
    velocity[1] += Initial(kUpperVelocityRangeKey) * p / 50.0f;
    RaiseSpawnInterval(p);
    TimeTillBottomRaiseEvent.Raise(p);
}

// The lower bound of the wait between spawns falls to 0 first; only then does the upper bound
// fall, down to lowestSpawnInterval.
void GameManager::RaiseSpawnInterval(float p) {
    std::vector<float>& interval = spawner->InvokeTimeRange();
    if (interval[0] != 0.0f)
        interval[0] = std::max(0.0f, interval[0] - Initial(kSpawnRateLowerBoundKey) * p / 100.0f);
    else if (interval[1] > lowestSpawnInterval)
        interval[1] =
            std::max(lowestSpawnInterval, interval[1] - Initial(kSpawnRateUpperBoundKey) * p / 100.0f);
}

void GameManager::ShowDistance() {
    distanceText->SetText(std::to_string(static_cast<long long>(distance)) + kDistanceUnit);
}

namespace {
// The boosters the player holds; none in a run opened without player data.
PlayerData::OwnedBoosters* HeldBoosters() {
    PlayerData* player = PlayerData::instance();
    return player ? &player->TemporaryItemsOwned() : nullptr;
}

// The booster's count drops by one and the booster buttons hear of it.
void UseOneBooster(PlayerData::OwnedBoosters& boosters, UpgradeTypes type) {
    boosters.ReplaceValue(type, boosters.Item(type) - 1);
    BoosterButtons::BoostersOwnedChangedEvent.Raise(type);
}
}  // namespace

void GameManager::Refuel() {
    PlayerData::OwnedBoosters* boosters = HeldBoosters();
    if (!boosters || boosters->Item(UpgradeTypes::REFUEL) <= 0) {
        rt::Log::Info("Can't Refuel");
        return;
    }
    UseOneBooster(*boosters, UpgradeTypes::REFUEL);
    // The fuel setter cuts a refuel into a fuller tank down to the capacity.
    SetCurrentFuel(currentFuel + StartFuel / 100.0f * RefuelPercent);
    useRefuelSound->Play();
    BoosterUsedEvent.Raise(false);
    rt::Log::Info("Refueled");
}

void GameManager::ActivateShield() {
    // A run scene without a shield object has no shield to put up.
    PlayerData::OwnedBoosters* boosters = HeldBoosters();
    if (!boosters || boosters->Item(UpgradeTypes::NUMSHIELDS) <= 0 || !shieldObj ||
        shieldObj->ActiveInHierarchy()) {
        rt::Log::Info("No shields available");
        return;
    }
    UseOneBooster(*boosters, UpgradeTypes::NUMSHIELDS);
    shieldObj->SetActive(true);
    if (const BuffItem* shield = shieldObj->GetComponent<BuffItem>()) shield->PlaySwitchOnSound();
    BoosterUsedEvent.Raise(false);
    rt::Log::Info("Shield used");
}

// The rocket decides whether a headstart is there to use.
void GameManager::ActivateWarp() {
    if (RocketBehaviour::IsWarpActive()) {
        rt::Log::Info("Warp Already Active");
        return;
    }
    RocketBehaviour::SetIsWarpActive(true);
}

void GameManager::JellyFuelColor(bool onRocket) {
    normalFuelColor = onRocket ? kJellyPurple : rt::Color::White();
}

void GameManager::StopSounds() {
    fuelLowSound->Stop();
    useRefuelSound->Stop();
}

void GameManager::PauseSounds(bool pause) {
    AudioPause::Apply(pause, {fuelLowSound.Get(), useRefuelSound.Get()});
}
