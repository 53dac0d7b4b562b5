/*
 * Keeps one PlayerData alive across scenes and carries its state between the save file, the
 * sliders and the mixer. Awake claims the shared instance, empties the boosters and loads the
 * save, which writes back into that instance; Start then passes the slider positions on to the
 * mixer. Pausing outside a run or quitting saves again. The static readers for money and boosters
 * answer 0 while no instance exists.
 */
#include "progress/PlayerData.hpp"

#include <stdexcept>
#include <string>

#include "common/ClassWideState.hpp"
#include "common/SaturatingAdd.hpp"
#include "common/SessionValues.hpp"
#include "progress/SaveLoadService.hpp"
#include "progress/UpdateShopDisplay.hpp"
#include "runtime/audio/AudioMixer.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/Log.hpp"

RT_REGISTER_COMPONENT(PlayerData);

namespace {
// The variable exists so that the call runs during static initialization. The flag is static, so
// creating a new PlayerData does not clear it; the registered reset does.
[[maybe_unused]] const bool kResetRegistered = ClassWideState::Add([] { PlayerData::ResettingSave = false; });
}  // namespace

rt::Ref<PlayerData> PlayerData::_instance;
bool PlayerData::ResettingSave = false;

void PlayerData::Reflect(rt::TypeBuilder<PlayerData>& t) {
    t.Field("masterSlider", &PlayerData::masterSlider)
        .Field("effectsSlider", &PlayerData::effectsSlider)
        .Field("musicSlider", &PlayerData::musicSlider);
}

PlayerData& PlayerData::RequireInstance() {
    if (PlayerData* live = instance()) return *live;
    throw std::logic_error("There is no player data.");
}

int PlayerData::MoneyHeld() {
    const PlayerData* player = instance();
    return player ? player->CurrentMoney() : 0;
}

int PlayerData::BoostersHeld(UpgradeTypes kind) {
    PlayerData* player = instance();
    int held = 0;
    if (player) player->TemporaryItemsOwned().TryGetValue(kind, held);
    return held;
}

void PlayerData::Awake() {
    if (instance()) {
        // Only this component goes; its object and the object's other components stay.
        rt::Engine::Current().Destroy(this);
        return;
    }
    // Must come before LoadGame: applying a save record goes through RequireInstance, which throws
    // while this is unset.
    _instance = this;
    gameObject().SetKeepAcrossScenes(true);
    FillEmptyBoosters();
    SaveLoadService::LoadGame();
    rt::Application::AddQuitRequestHandler(&PlayerData::OnApplicationQuitting);
}

void PlayerData::FillEmptyBoosters() {
    temporaryItemsOwned = std::make_shared<OwnedBoosters>();
    temporaryItemsOwned->Add(UpgradeTypes::REFUEL, 0);
    temporaryItemsOwned->Add(UpgradeTypes::NUMSHIELDS, 0);
    temporaryItemsOwned->Add(UpgradeTypes::HEADSTART, 0);
}

// The volumes the save file put into the sliders reach the mixer here; without sliders they do not.
void PlayerData::Start() {
    // With no master slider, applying the save has put the stored volumes straight into the mixer,
    // so nothing is left to pass on.
    if (!IsTheInstance() || !masterSlider) return;
    ApplySliderVolumes();
}

void PlayerData::ApplySliderVolumes() const {
    SetVolume("Master", masterSlider->Value());
    // The three sliders are authored together; a scene that lacks one is skipped rather than fatal.
    if (effectsSlider) SetVolume("Effects", effectsSlider->Value());
    if (musicSlider) SetVolume("Music", musicSlider->Value());
}

void PlayerData::OnApplicationPause(bool paused) {
    // A duplicate that has not claimed the instance must not save, and the call that reports
    // resuming (paused false) is ignored.
    if (!IsTheInstance() || !paused || SessionValues::Current().inRun) return;
    rt::Log::Info("Poose");
    SaveLoadService::SaveGame();
}

bool PlayerData::OnApplicationQuitting() {
    rt::Log::Info("Quat");
    if (!ResettingSave) SaveLoadService::SaveGame();
    rt::Application::RemoveQuitRequestHandler(&PlayerData::OnApplicationQuitting);
    return true;
}

void PlayerData::SetVolume(std::string_view groupName, float value) {
    rt::AudioMixer::SetFloat(groupName, rt::AudioMixer::LinearToDecibels(value));
}

void PlayerData::CountDestroyedObject() {
    destroyedObjects = SaturatingAdd(destroyedObjects, 1);
}

void PlayerData::SetCurrentMoney(int value) {
    // The label below is written from the stored amount, so a value of -5 is both kept and shown
    // as 0.
    currentMoney = value >= 0 ? value : 0;
    if (UpdateShopDisplay* shop = UpdateShopDisplay::instance())
        if (rt::Text* label = shop->MoneyText()) label->SetText(std::to_string(currentMoney));
}

namespace {
template <class Table>
std::shared_ptr<Table> RequireTable(std::shared_ptr<Table> table) {
    // The table accessors dereference their pointers unchecked, so null is refused here. The throw
    // comes before the setter assigns, which leaves the previous table in place.
    if (!table) throw std::invalid_argument("The player data needs a table, not none.");
    return table;
}
}  // namespace

void PlayerData::SetPermanentUpgradeIDsPlayerOwns(std::shared_ptr<OwnedUpgrades> table) {
    permanentUpgradeIDsPlayerOwns = RequireTable(std::move(table));
}

void PlayerData::SetTemporaryItemsOwned(std::shared_ptr<OwnedBoosters> table) {
    temporaryItemsOwned = RequireTable(std::move(table));
}
