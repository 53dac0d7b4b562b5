#include "screens/Homescreen.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "common/ClassWideState.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveLoadService.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/SceneManager.hpp"
#include "screens/SceneChange.hpp"
#include "screens/SceneNames.hpp"

RT_REGISTER_COMPONENT(Homescreen);

namespace {
[[maybe_unused]] const bool kResetRegistered =
    ClassWideState::Add([] { Homescreen::SetOpenWorkshop(false); });
}  // namespace

namespace {
constexpr const char* kQuitMessage = "Quet";
// The load reports this progress once the scene is ready to replace the old one.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void Homescreen::Reflect(rt::TypeBuilder<Homescreen>& t) {
    t.Field("shop", &Homescreen::shop)
        .Field("main", &Homescreen::main)
        .Field("buttonsToDisable", &Homescreen::buttonsToDisable)
        .Field("loadingScreen", &Homescreen::loadingScreen)
        .Field("loadingBar", &Homescreen::loadingBar)
        .Field("firstTutorialScreen", &Homescreen::firstTutorialScreen)
        .Field("quitButton", &Homescreen::quitButton)
        .Method("ActivateTutorialOrBooster", &Homescreen::ActivateTutorialOrBooster)
        .Method("StartGame", &Homescreen::StartGame)
        .Method("LoadBoosterSelectionScreen", &Homescreen::LoadBoosterSelectionScreen)
        .Method("QuitGame", &Homescreen::QuitGame)
        .Method("DeleteSaveFile", &Homescreen::DeleteSaveFile)
        .Method("DisableButtons", &Homescreen::DisableButtons);
}

void Homescreen::Awake() {
    if (!openWorkshop) return;
    // Cleared at once, since the static flag would otherwise open the workshop on every later
    // visit too.
    openWorkshop = false;
    if (shop) shop->SetActive(true);
    if (main) main->SetActive(false);
}

// Where the game cannot close itself a quit button would do nothing. Asked once the platform is
// there: the opening scene is made before the window that tells.
void Homescreen::Start() {
    if (quitButton && !rt::Application::CanClose()) quitButton->SetActive(false);
}

// Without player data the player is taken for a new one, who sees the tutorial first.
void Homescreen::ActivateTutorialOrBooster() {
    const PlayerData* player = PlayerData::instance();
    if (!player || player->FirstPlayed()) {
        if (firstTutorialScreen) firstTutorialScreen->SetActive(true);
        return;
    }
    LoadBoosterSelectionScreen();
}

void Homescreen::StartGame() {
    // Cleared here rather than when the tutorial opens, so a player who leaves the tutorial
    // without starting a run sees it again.
    if (PlayerData* player = PlayerData::instance()) player->SetFirstPlayed(false);
    LoadScene(SceneNames::kRun);
}

void Homescreen::LoadBoosterSelectionScreen() {
    LoadScene(SceneNames::kBoosterSelection);
}

void Homescreen::QuitGame() {
    rt::Log::Info(kQuitMessage);
    rt::Application::Quit();
}

void Homescreen::DeleteSaveFile() {
    SaveLoadService::DeleteSaveFile();
    PlayerData::ResettingSave = true;
    // Where the game cannot close, it starts again as a new game without the deleted progress.
    if (rt::Application::CanClose()) return QuitGame();
    rt::Application::StartAgain();
}

void Homescreen::DisableButtons() {
    SceneChange::DisableButtons(buttonsToDisable);
}

void Homescreen::LoadScene(const std::string& scene) {
    SceneChange::Start(*this, scene, loadingScreen, buttonsToDisable, loadingBar);
}

float Homescreen::AccumulatedProgress(float progress, float reportedProgress) {
    // With a reported 0.45 the inner clamp gives 0.45 / 0.9 = 0.5, so a bar at 0 goes to 0.5 and,
    // with the same report next frame, to 1. The outer clamp holds it there.
    return std::clamp(progress + std::clamp(reportedProgress / kReadyProgress, 0.0f, 1.0f), 0.0f, 1.0f);
}

// The parameters are taken by value because the routine is suspended across frames and references
// could outlive the caller's arguments. If it returns, its awaiter SceneChange::LoadOrStay carries
// on.
rt::Routine Homescreen::LoadScreenCoroutine(std::string scene, rt::Ref<rt::Slider> bar) {
    const std::shared_ptr<rt::AsyncOperation> operation = rt::SceneManager::Current().LoadSceneAsync(scene);
    float progress = 0.0f;
    rt::Time::SetTimeScale(1.0f);
    while (!operation->isDone) {
        progress = AccumulatedProgress(progress, operation->progress);
        if (bar) bar->SetValue(progress);
        co_await rt::NextFrame();
    }
}
