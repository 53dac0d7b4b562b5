#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/SerializableDictionary.hpp"
#include "common/UpgradeTypes.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/ui/Slider.hpp"

// Everything the player keeps between runs: money, owned upgrades, boosters held for the next run,
// lifetime statistics, the first-play flag and the volumes. One instance lives for the whole
// application: the first object that carries it survives every scene change, and a copy that a later
// scene brings along gives up its PlayerData at once. It loads the save file when it is created and
// saves when the application goes to the background outside a run or is asked to quit.
//
// The volumes live in the mixer (rt::AudioMixer, one per application); the sliders are the settings
// panel's controls, authored together: all three or none.
class PlayerData : public rt::Behaviour {
  public:
    using OwnedUpgrades = SerializableDictionary<std::string, std::string>;
    using OwnedBoosters = SerializableDictionary<UpgradeTypes, int>;

    static void Reflect(rt::TypeBuilder<PlayerData>& t);

    // The live player data, or null before the first one is created.
    static PlayerData* instance() { return _instance.Get(); }
    // The live player data; throws std::logic_error when there is none.
    static PlayerData& RequireInstance();
    // What the screens show and check, also in a scene opened without player data (one under
    // construction, opened on its own), which has no coins and holds no boosters.
    static int MoneyHeld();
    static int BoostersHeld(UpgradeTypes kind);
    // Set once the player has deleted the save file and the application is about to quit: the quit
    // then leaves the file deleted.
    static bool ResettingSave;

    // Wakes before the run manager, whose before-run snapshot reads the coins and boosters.
    int ExecutionOrder() const override { return -1100; }
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    // The application's quit request: saves unless the save was just deleted; lets the quit go ahead.
    static bool OnApplicationQuitting();

    // Sets the mixer parameter `groupName` from a slider value read as a linear gain.
    static void SetVolume(std::string_view groupName, float value);

    rt::Slider* MasterSlider() const { return masterSlider.Get(); }
    rt::Slider* EffectsSlider() const { return effectsSlider.Get(); }
    rt::Slider* MusicSlider() const { return musicSlider.Get(); }

    int CurrentMoney() const { return currentMoney; }
    // Money is never negative: a negative value is stored as 0.
    void SetCurrentMoney(int value);

    int HighestDistance() const { return highestDistance; }
    void SetHighestDistance(int value) { highestDistance = value; }
    int TotalDistance() const { return totalDistance; }
    void SetTotalDistance(int value) { totalDistance = value; }
    int Deaths() const { return deaths; }
    void SetDeaths(int value) { deaths = value; }
    int DestroyedObjects() const { return destroyedObjects; }
    void SetDestroyedObjects(int value) { destroyedObjects = value; }
    // One more hazard destroyed; the count stops at the largest int.
    void CountDestroyedObject();
    int TotalGold() const { return totalGold; }
    void SetTotalGold(int value) { totalGold = value; }
    bool FirstPlayed() const { return firstPlayed; }
    void SetFirstPlayed(bool value) { firstPlayed = value; }

    // Owned permanent levels: upgrade id -> kind name and level ("SHIELD2"), in the order bought.
    OwnedUpgrades& PermanentUpgradeIDsPlayerOwns() { return *permanentUpgradeIDsPlayerOwns; }
    void SetPermanentUpgradeIDsPlayerOwns(std::shared_ptr<OwnedUpgrades> table);
    // Boosters held for the coming run, by kind; never saved.
    OwnedBoosters& TemporaryItemsOwned() { return *temporaryItemsOwned; }
    void SetTemporaryItemsOwned(std::shared_ptr<OwnedBoosters> table);

  private:
    // The save record shares the owned-upgrade table instead of copying it.
    friend class SaveData;

    bool IsTheInstance() const { return _instance == this; }
    void FillEmptyBoosters();
    void ApplySliderVolumes() const;

    static rt::Ref<PlayerData> _instance;

    rt::Ref<rt::Slider> masterSlider;
    rt::Ref<rt::Slider> effectsSlider;
    rt::Ref<rt::Slider> musicSlider;

    int currentMoney = 0;
    int highestDistance = 0;
    int totalDistance = 0;
    int deaths = 0;
    int destroyedObjects = 0;
    int totalGold = 0;
    bool firstPlayed = true;
    std::shared_ptr<OwnedUpgrades> permanentUpgradeIDsPlayerOwns = std::make_shared<OwnedUpgrades>();
    std::shared_ptr<OwnedBoosters> temporaryItemsOwned = std::make_shared<OwnedBoosters>();
};
