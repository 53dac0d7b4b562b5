#include "app/GameApp.hpp"

#include <SDL.h>

#include <filesystem>
#include <iostream>

#include "app/Validator.hpp"
#include "runtime/Application.hpp"
#include "runtime/Assets.hpp"
#include "runtime/LoadError.hpp"
#include "runtime/Random.hpp"
#include "runtime/SceneLoader.hpp"
#include "runtime/Time.hpp"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// Without a display the window cannot open; the game shows this much of itself headless instead.
constexpr double kFallbackDemoSeconds = 10.0;
// The scene a new session opens with, when --scene does not say.
constexpr const char* kHomeScene = "Startscreen";
constexpr const char* kRunScene = "RocketScene";

std::filesystem::path DataDirectory(const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    if (char* pref = SDL_GetPrefPath("Skorrwind", "Skorrwind")) {
        std::filesystem::path path = pref;
        SDL_free(pref);
        return path;
    }
    return std::filesystem::current_path();
}
}  // namespace

int GameApp::Run() {
    rt::Log::SetLevel(options_.logLevel);
    if (options_.validate) return RunValidate();
    try {
        SetUpEngine();
    } catch (const rt::LoadError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    const int code = options_.headless ? RunHeadless() : RunWindowed();
    PrintSummary();
    return code;
}

int GameApp::RunValidate() const {
    const auto problems =
        options_.validatePath.empty() ? Validator::CheckAll() : Validator::CheckFile(options_.validatePath);
    for (const std::string& p : problems)
        std::cerr << p << "\n";
    if (problems.empty()) std::cout << "All scene data is valid.\n";
    return problems.empty() ? 0 : 1;
}

std::string GameApp::FirstScene() const {
    if (!options_.scene.empty()) return options_.scene;
    return std::filesystem::exists(rt::SceneLoader::ScenePath(kHomeScene)) ? kHomeScene : kRunScene;
}

void GameApp::SetUpEngine() {
    if (options_.seed) rt::Random::Seed(*options_.seed);
    const std::filesystem::path data = DataDirectory(options_.dataDir);
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    engine_ = std::make_unique<rt::Engine>(rt::EngineConfig{SKORRWIND_ASSET_DIR, options_.headless});
    rt::Application::SetPersistentDataPath(data);
    engine_->Scenes().LoadScene(FirstScene());
}

bool GameApp::ShouldStop() const {
    if (rt::Application::IsQuitting()) return true;
    if (options_.frames && frames_ >= *options_.frames) return true;
    if (options_.seconds && simulatedSeconds_ >= *options_.seconds - 1e-9) return true;
    return false;
}

int GameApp::RunHeadless() {
    rt::FixedStepClock clock(kHeadlessFrameSeconds);
    // A headless run with no limit would never end: it stops after the fallback demo's length.
    if (!options_.frames && !options_.seconds) options_.seconds = kFallbackDemoSeconds;
    while (!ShouldStop()) {
        const float seconds = clock.NextFrameSeconds();
        engine_->Step(seconds);
        ++frames_;
        simulatedSeconds_ += seconds;
    }
    return 0;
}

int GameApp::RunWindowed() {
    std::cerr << "No window can be opened here; running a short headless demo instead.\n";
    return RunHeadless();
}

void GameApp::PrintSummary() const {
    if (!options_.summary) return;
    nlohmann::ordered_json summary;
    summary["scene"] = engine_ ? engine_->CurrentSceneName() : "";
    summary["frames"] = frames_;
    summary["simulatedSeconds"] = simulatedSeconds_;
    summary["wallSeconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::cout << summary.dump() << std::endl;
}
