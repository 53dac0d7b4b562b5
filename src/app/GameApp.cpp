#include "app/GameApp.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/OutputDirectory.hpp"
#include "app/Validator.hpp"
#include "app/Version.hpp"
#include "bot/PlayerBot.hpp"
#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/AudioSystem.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/PreparedCache.hpp"
#include "runtime/core/Random.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/data/SceneManager.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/platform/AssetLocator.hpp"
#include "runtime/platform/FolderLock.hpp"
#include "runtime/platform/QuitSignals.hpp"
#include "runtime/platform/UserDataFolder.hpp"
#include "runtime/platform/Window.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Screen.hpp"
#include "screens/SceneNames.hpp"

namespace {
// A headless run without a limit plays this long after its input script's last event.
constexpr double kHeadlessTailSeconds = 10.0;
#ifdef __EMSCRIPTEN__
// The page's one session, for the page to ask about.
const GameApp* pageSession = nullptr;
#endif

// The player's save folder below the XDG data home, and where versions before kept it.
constexpr const char* kSaveFolder = "skorrwind";
constexpr const char* kOldSaveFolder = "Skorrwind/Skorrwind";

std::filesystem::path DataDirectory(const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    if (const std::optional<std::filesystem::path> home = rt::UserDataFolder::DataHome())
        return rt::UserDataFolder::Prepare(*home, kSaveFolder, kOldSaveFolder);
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : here;
}
// Two games on one data folder would save over each other's progress: the second one says so and
// stops. A folder that cannot be locked (read-only, no locks) is played on as before.
void LockDataFolder(const std::filesystem::path& folder, std::optional<rt::FolderLock>& lock) {
    std::string whyNot;
    switch (rt::FolderLock::Take(folder, lock, whyNot)) {
        case rt::FolderLock::Outcome::Taken:
            return;
        case rt::FolderLock::Outcome::HeldElsewhere:
            throw rt::LoadError({"Another Skorrwind is playing with the save in " + folder.string() +
                                 "; close it first, or give this one another --data-dir."});
        case rt::FolderLock::Outcome::Unavailable:
            rt::Log::Warning("The data folder cannot be locked (" + whyNot +
                             "); another game may save there too.");
            return;
    }
}
}  // namespace

GameApp::GameApp(Options options)
    : options_(std::move(options)),
      recording_(options_.recordFile),
      screenshot_(options_.screenshotFile, options_.screenshotAt),
      botScript_(options_.botScriptFile) {}

int GameApp::Run() {
    rt::Log::SetLevel(options_.logLevel);
    if (std::string whyNot; !rt::AssetLocator::Use(SKORRWIND_INSTALLED_ASSET_DIR, whyNot)) {
        std::cerr << whyNot << "\n";
        return 1;
    }
    if (options_.validate) return Validator::Report(options_.validatePath);
    rt::QuitSignals::Install();
    const int code = RunSession();
    // The session has saved: a signal from here on must not turn its exit code into a kill.
    rt::QuitSignals::Ignore();
    return code;
}

int GameApp::RunSession() {
    if (!options_.dataDir.empty()) {
        if (const std::string problem = OutputDirectory::Prepare(options_.dataDir); !problem.empty()) {
            std::cerr << "--data-dir " << options_.dataDir << ": " << problem << "\n";
            return 2;
        }
    }
    try {
        if (!options_.replayFile.empty()) replay_.emplace(options_);
        SetUpEngine();
    } catch (const rt::LoadError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    const int code = options_.headless ? RunHeadless() : RunWindowed();
    const bool written = EndSession();
    return code == 0 && !written ? 1 : code;
}

bool GameApp::EndSession() {
    bool written = recording_.Stop();
    // However the session ended, the game hears it as the application quitting (a no-op when a
    // quit already ended it).
    rt::Application::Quit();
    written = botScript_.Write(engine_.get()) && written;
    if (options_.summary) std::cout << Summary().dump() << std::endl;
    replay_.reset();
    return written;
}

std::optional<float> GameApp::BeginFrame(rt::Clock& clock) {
    return replay_ ? replay_->BeginFrame(frames_) : clock.NextFrameSeconds();
}

// The start screen, unless --scene says otherwise (or a data folder has no start screen).
std::string GameApp::FirstScene() const {
    if (!options_.scene.empty()) return options_.scene;
    std::error_code error;
    return std::filesystem::exists(rt::SceneLoader::ScenePath(SceneNames::kHome), error) ? SceneNames::kHome
                                                                                         : SceneNames::kRun;
}

void GameApp::SetUpEngine() {
    if (options_.seed) rt::Random::Seed(*options_.seed);
    const std::filesystem::path data = DataDirectory(options_.dataDir);
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    rt::Log::Info("Save folder: " + data.string());
    LockDataFolder(data, dataLock_);
    UsePreparedCache();
    engine_ = std::make_unique<rt::Engine>(rt::EngineConfig{rt::Assets::Directory(), options_.headless});
    rt::Application::SetPersistentDataPath(data);
    recording_.KeepStartingSave();
    if (!options_.inputFile.empty()) {
        rt::InputScript script = rt::InputScript::Load(options_.inputFile);
        for (const rt::InputScript::Step& step : script.Steps())
            scriptSeconds_ = std::max(scriptSeconds_, step.at);
        engine_->GetSystem<rt::EventSystem>().Play(std::move(script));
    }
    if (const auto style = PlayerBot::StyleNamed(options_.bot))
        engine_->GetSystem<PlayerBot>().Play(*style, options_.seed.value_or(0),
                                             !options_.botScriptFile.empty());
    // A player hears the music a few frames late rather than sees a frame stall on its rendering.
    engine_->GetSystem<rt::AudioSystem>().NeverWaitForTheWorker(DrawnForAPlayer());
    rt::SceneManager::Current().LoadScene(FirstScene());
}

// Prepared rasters and sounds are kept for the next launch, under this build's version: a new
// build prepares them again.
void GameApp::UsePreparedCache() const {
    const std::filesystem::path folder =
        options_.cacheDir ? std::filesystem::path(*options_.cacheDir) : rt::PreparedCache::UserFolder();
    rt::PreparedCache::Use(folder, std::string(Version::kNumber) + " " + Version::kCommit);
    if (!folder.empty()) rt::Log::Info("Cache folder: " + folder.string());
}

bool GameApp::LimitReachedAt(long frame, double seconds) const {
    if (options_.frames && frame >= *options_.frames) return true;
    if (options_.seconds && seconds >= *options_.seconds - 1e-9) return true;
    return false;
}

bool GameApp::ShouldStop() {
    rt::QuitSignals::Poll();
    return rt::Application::IsQuitting() || LimitReachedAt(frames_, simulatedSeconds_);
}

bool GameApp::IsScreenshotFrame(long frame, double seconds) const {
    return screenshot_.IsOf(frame, LimitReachedAt(frame, seconds));
}

FrameStats::Moment GameApp::FrameMoment() const {
    return {simulatedSeconds_, engine_->OpenedScenes().size(), rt::SceneManager::Current().IsLoading()};
}

void GameApp::StepFrame(float seconds) {
    summary_.FrameBegins(FrameMoment());
    recording_.StepBegins();
    engine_->Step(seconds);
    recording_.StepEnded(seconds);
    ++frames_;
    simulatedSeconds_ += seconds;
    summary_.FrameEnded(FrameMoment());
    // Once the first scene has asked for its own sounds, every other sound is rendered in the
    // background, so that no later scene waits for its music in its first frame. A game drawn for
    // a player (or timed as one, --draw-all) needs it; other headless runs render what they play.
    if (frames_ == 1 && DrawnForAPlayer()) rt::AudioClip::RenderEveryRecipeAhead();
}

int GameApp::RunHeadless() {
    // A headless run with no limit would never end: it plays its input script, if any, then stops
    // a little after it (a script that quits the game ends it sooner).
    if (!options_.frames && !options_.seconds) options_.seconds = scriptSeconds_ + kHeadlessTailSeconds;
    // Drawing costs time; a headless run draws only the frame it takes a picture of, unless
    // --draw-all asks for every frame.
    rt::RenderSystem* render = nullptr;
    if (screenshot_.Asked() || options_.drawAll) {
        render = &engine_->GetSystem<rt::RenderSystem>();
        render->UseOffscreenTarget(rt::Screen::Width(), rt::Screen::Height());
    }
    if (!recording_.Start(options_.seed, FirstScene())) return 1;
    while (!ShouldStop()) {
        const std::optional<float> seconds = BeginFrame(fixedClock_);
        if (!seconds) break;
        const bool kept = IsScreenshotFrame(frames_ + 1, simulatedSeconds_ + *seconds);
        if (render) render->SetDrawing(options_.drawAll || kept);
        DrawOnlyWhatIsReadyUnless(kept);
        StepFrame(*seconds);
        if (!TakeScreenshotIfDue(false)) return 1;
        if (!InvariantsHold()) return kInvariantBroken;
    }
    return TakeScreenshotIfDue(true) ? 0 : 1;
}

// A game drawn for a player (or timed as one) never waits for a raster the workers are making:
// the frame draws what is ready. The frame whose picture is kept waits for every raster it draws,
// so a screenshot shows the finished art, the same whatever the thread timing.
void GameApp::DrawOnlyWhatIsReadyUnless(bool kept) {
    if (rt::Renderer* target = engine_->GetSystem<rt::RenderSystem>().Target())
        target->Sprites().DrawOnlyWhatIsReady(DrawnForAPlayer() && !kept);
}

// Only where asked for (--check-invariants, as the soak plays): it walks every object.
bool GameApp::InvariantsHold() {
    if (!options_.checkInvariants) return true;
    if (const std::optional<std::string> broken = invariants_.AfterFrame(*engine_)) {
        std::cerr << "Broken after frame " << frames_ << ": " << *broken << "\n";
        return false;
    }
    return true;
}

int GameApp::RunWindowed() {
    std::string problem;
    window_ =
        rt::Window::Open(problem, options_.windowWhereNothingShows ? rt::Window::Where::EvenWhereNothingShows
                                                                   : rt::Window::Where::OnlyWhereShown);
    std::unique_ptr<rt::Renderer> renderer =
        window_ ? rt::Renderer::ForWindow(window_->Sdl(), problem) : nullptr;
    if (!renderer) {
        window_.reset();
        std::cerr << "No window can be shown here: " << problem
                  << ".\nPlay on a desktop, or give the game a virtual display with xvfb-run "
                     "(xvfb-run skorrwind); --headless plays without a window.\n";
        return kNoWindow;
    }
    pacer_ = rt::FramePacer(renderer->IsVsynced());
    engine_->GetSystem<rt::RenderSystem>().SetTarget(std::move(renderer));
    realClock_ = rt::RealClock();
    // A replay plays the recorded input; the player's own would change the game.
    if (replay_) window_->IgnorePlayerInput();
    if (!recording_.Start(options_.seed, FirstScene())) windowCode_ = 1;
#ifdef __EMSCRIPTEN__
    // The browser paces the frames to the display: the loop never waits itself.
    browserPaced_ = true;
    pageSession = this;
    // The browser calls for each frame. This call does not return: the page's event loop takes
    // over, and everything the frames use is kept in this object, not on the stack.
    emscripten_set_main_loop_arg(&GameApp::BrowserFrame, this, 0, true);
#endif
    while (WindowFrame()) {
    }
    return EndWindowed();
}

bool GameApp::WindowFrame() {
    if (ShouldStop() || windowCode_ != 0) return false;
    window_->PumpEvents();
    const std::optional<float> seconds =
        BeginFrame(options_.fixedStep ? static_cast<rt::Clock&>(fixedClock_) : realClock_);
    if (!seconds) return false;
    DrawOnlyWhatIsReadyUnless(IsScreenshotFrame(frames_ + 1, simulatedSeconds_ + *seconds));
    StepFrame(*seconds);
    if (!TakeScreenshotIfDue(false)) windowCode_ = 1;
    if (!browserPaced_) WaitForNextFrame();
    return true;
}

void GameApp::WaitForNextFrame() {
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    const double wait = pacer_.WaitAt(now);
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
}

int GameApp::EndWindowed() {
    if (windowCode_ == 0 && !TakeScreenshotIfDue(true)) windowCode_ = 1;
    // The renderer draws into the window and goes before it.
    engine_->GetSystem<rt::RenderSystem>().SetTarget(nullptr);
    window_.reset();
    return windowCode_;
}

#ifdef __EMSCRIPTEN__
// The page (and its test) reads the session's state as the summary's JSON text; the text stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skorrwind_summary() {
    static std::string text;
    text = pageSession ? pageSession->Summary().dump() : "{}";
    return text.c_str();
}

void GameApp::BrowserFrame(void* app) {
    auto& self = *static_cast<GameApp*>(app);
    // A fixed step, or a replay's recorded frames, play game time, not the display's: as headless,
    // the frames follow one another as fast as the page can run them (the loop's timing can only
    // be set from inside it).
    if ((self.options_.fixedStep || self.replay_) && !self.browserUnpaced_) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        self.browserUnpaced_ = true;
    }
    if (self.WindowFrame()) return;
    emscripten_cancel_main_loop();
    self.EndWindowed();
    self.EndSession();
}
#endif

bool GameApp::TakeScreenshotIfDue(bool runEnded) {
    return screenshot_.TakeIfDue(*engine_, frames_, LimitReachedAt(frames_, simulatedSeconds_), runEnded);
}

nlohmann::ordered_json GameApp::Summary() const {
    return summary_.Of(engine_.get(), frames_, simulatedSeconds_);
}
