#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/SerializableDictionary.hpp"
#include "common/SessionValues.hpp"
#include "run/RunTally.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/Color.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Event.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {
class AudioSource;
class Image;
class Text;
}  // namespace rt
class BGManager;
class BuffItem;
class CoinManager;
class FuelBar;
class GameOverDisplay;
class Spawner;

// The hub of one run: it owns the fuel and the distance, burns the one and counts the other in
// real time, ends the run when the tank is empty, and carries the run's events. The other
// behaviours of the run scene reach it through `instance`, so it wakes before all of them.
class GameManager : public rt::Behaviour {
  public:
    // Tank capacity in fuel units.
    static inline float& StartFuel = SessionValues::Current().startFuel;
    // Percent of the tank one refuel booster adds.
    static inline float& RefuelPercent = SessionValues::Current().refuelPercent;
    // Distance one headstart warp covers.
    static inline float& HeadstartLength = SessionValues::Current().headstartLength;
    // True from the start of a run until it ends or is left; pausing the application saves only
    // while it is false.
    static inline bool& InRun = SessionValues::Current().inRun;
    // The manager of the current run scene, or null once that one is gone.
    static GameManager* instance() { return _instance.Get(); }

    // Below every game behaviour of the run scene, above the engine systems.
    static constexpr int kExecutionOrder = -1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LowerFuel(float lower);
    void AddFuel(float addedFuel);

    float CurrentFuel() const { return currentFuel; }
    void SetCurrentFuel(float value);
    float Distance() const { return distance; }
    void SetDistance(float value);
    bool IsGameOver() const { return isGameOver; }
    void SetIsGameOver(bool value);
    bool ConsumeFuel() const { return consumeFuel; }
    void SetConsumeFuel(bool value) { consumeFuel = value; }
    float LowerRate() const { return lowerRate; }
    void SetLowerRate(float value) { lowerRate = value; }

    const std::vector<rt::Ref<BuffItem>>& PossibleBuffs() const { return possibleBuffs; }
    rt::Text* MoneyText() const { return moneyText.Get(); }
    Spawner* GetSpawner() const { return spawner.Get(); }
    CoinManager* CoinM() const { return coinManager.Get(); }
    GameOverDisplay* GameOverPanel() const { return gameOverObject.Get(); }
    // What this run has seen so far, for the session summary.
    RunTally& Tally() { return tally; }
    const RunTally& Tally() const { return tally; }

    // The speed ramp: at every new section of distance everything gets a step faster, each step a
    // share of the value the run started with.
    void RaiseSpeed();
    float RaiseIndex() const { return raiseIndex; }
    const SerializableDictionary<std::string, float>& InitialSpeedValues() const {
        return initialSpeedValues;
    }
    float FuelConsuptionTime() const { return fuelConsuptionTime; }
    float MPerSec() const { return mPerSec; }

    // The in-run boosters, wired to the booster buttons: each uses up one booster of its kind.
    void Refuel();
    void ActivateShield();
    void ActivateWarp();
    // The player's coins and booster counts as they stood when the run scene was made.
    const SerializableDictionary<std::string, int>& BeforeRun() const { return beforeRun; }

    void JellyFuelColor(bool onRocket);
    void StopSounds();
    void PauseSounds(bool pause);

    rt::Event<bool> JellyOnRocketEvent;
    rt::Event<float> TimeTillBottomRaiseEvent;
    rt::Event<bool> PauseAllAudioEvent;
    rt::Event<> GameOverEvent;
    rt::Event<bool> BoosterUsedEvent;

    static void Reflect(rt::TypeBuilder<GameManager>& t);

  private:
    static constexpr size_t kSoundListenersAtOnce = 32;

    rt::Routine UseFuel();
    rt::Routine RaiseDistance();
    bool DistanceHeldBack() const;
    void ShowDistance();
    void ShowNormalFuel();
    void ShowLowFuel(float fuel);
    void ApplyInputMasks();
    void RecordInitialSpeedValues();
    void RecordBeforeRun();
    float Initial(const std::string& key) const { return initialSpeedValues.Item(key); }
    void RaiseSpawnInterval(float p);
    void StartMusic();

    float lowerRate = 0.5f;
    float fuelConsuptionTime = 1.0f;
    float mPerSec = 5.0f;
    float limitFuelConsumptionTime = 0.5f;
    float lowestSpawnInterval = 0.3f;
    int sectionLength = 10;
    int raisePercentage = 5;
    float increaseIndexAmount = 1.0f;
    std::vector<rt::Ref<BuffItem>> possibleBuffs;
    rt::Ref<rt::Text> moneyText;
    rt::Ref<rt::Text> distanceText;
    std::vector<rt::Ref<BGManager>> bgManagers;
    rt::Ref<Spawner> spawner;
    rt::Ref<CoinManager> coinManager;
    rt::Ref<GameOverDisplay> gameOverObject;
    rt::Ref<FuelBar> fuelBar;
    rt::Ref<rt::Image> fillColor;
    std::vector<int> inputMasks;
    rt::Ref<rt::GameObject> shieldObj;
    rt::Ref<rt::AudioSource> crashSound;
    rt::Ref<rt::AudioSource> fuelLowSound;
    rt::Ref<rt::AudioSource> useRefuelSound;

    static inline rt::Ref<GameManager> _instance;

    float currentFuel = 0.0f;
    bool consumeFuel = false;
    float distance = 0.0f;
    float headstartDistanceCounter = 0.0f;
    std::array<float, 2> timeIntervalDistance{1.0f, 0.05f};
    rt::Color normalFuelColor = rt::Color::White();
    bool crashPlayed = false;
    bool isGameOver = false;
    float raiseIndex = 1.0f;
    SerializableDictionary<std::string, float> initialSpeedValues;
    SerializableDictionary<std::string, int> beforeRun;
    RunTally tally;
};
