#include "FuzzEntries.hpp"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Validator.hpp"
#include "common/ClassWideState.hpp"
#include "pickups/MagnetField.hpp"
#include "pickups/Shield.hpp"
#include "progress/PlayerData.hpp"
#include "progress/SaveLoadService.hpp"
#include "run/FuelBar.hpp"
#include "run/GameManager.hpp"
#include "run/RocketBehaviour.hpp"
#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/input/InputScript.hpp"
#include "screens/PauseMenu.hpp"

namespace {

// The player data with its three volume sliders, as the first scene holds them.
constexpr const char* kPlayerScene = R"({"objects": [
  {"name": "Master", "components": [{"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": 1}]},
  {"name": "Effects", "components": [{"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": 1}]},
  {"name": "Music", "components": [{"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": 1}]},
  {"name": "PlayerData", "components": [{"type": "PlayerData", "masterSlider": "Master",
     "effectsSlider": "Effects", "musicSlider": "Music"}]}]})";
// What a copied template lands in: a camera and the player data, nothing of a run.
constexpr const char* kEmptyScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "PlayerData", "components": [{"type": "PlayerData"}]}]})";
constexpr const char* kTemplateName = "fuzzed_template";

// Frames of a tenth of a second: five fixed steps each, so that a few seconds of play stay cheap.
constexpr float kFrameSeconds = 0.1f;
constexpr float kSceneSeconds = 6.0f;
constexpr float kTemplateSeconds = 3.0f;
// Past the longest script worth playing, the finger is lifted and the entry stops.
constexpr float kLongestScriptSeconds = 60.0f;

// A headless session for one input, quiet: a fuzzer reads no log.
class Session {
  public:
    Session() {
        rt::Log::SetLevel(rt::LogLevel::Off);
        // Every input starts from the class-wide values a new process has.
        ClassWideState::ResetAll();
        harness_.clock().Set(kFrameSeconds);
    }
    ~Session() { rt::Prefab::ForgetDefinitions(); }
    rt::Harness& operator*() { return harness_; }
    rt::Harness* operator->() { return &harness_; }

  private:
    rt::Harness harness_;
};

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

bool IsScene(const rt::Json& data) {
    return data.is_object() && data.contains("objects");
}

}  // namespace

void FuzzEntries::SaveFile(std::string_view bytes) {
    Session session;
    WriteFile(SaveLoadService::SavePath(), bytes);
    // The player data loads the save as it wakes; the start step hands the volumes to the mixer.
    session->LoadScene(kPlayerScene, "Startscreen");
    session->Frame();
    SaveLoadService::SaveGame();
    // What the game wrote it must read back whole: saved again, it is the same file. (A save that
    // failed, which the game carries on from, leaves the input in place and proves nothing.)
    const std::optional<std::string> written = rt::Assets::ReadText(SaveLoadService::SavePath());
    SaveLoadService::LoadGame();
    session->Frame();
    SaveLoadService::SaveGame();
    const std::optional<std::string> again = rt::Assets::ReadText(SaveLoadService::SavePath());
    if (written && *written != bytes && written != again)
        throw std::logic_error("a save read back and saved again differs from the first save: " +
                               written.value_or("(none)") + " then " + again.value_or("(none)"));
}

void FuzzEntries::SceneData(std::string_view bytes) {
    const std::string text(bytes);
    if (!Validator::CheckText(text, "fuzzed").empty()) return;
    Session session;
    if (IsScene(rt::Json::parse(text))) {
        session->LoadScene(text, "RocketScene");
        session->Seconds(kSceneSeconds);
        return;
    }
    session->LoadScene(kEmptyScene, "Startscreen");
    rt::Prefab::Define(kTemplateName, text);
    rt::Prefab(kTemplateName).Instantiate({0.0f, 0.0f, 0.0f});
    session->Seconds(kTemplateSeconds);
}

void FuzzEntries::InputScript(std::string_view bytes) {
    std::optional<rt::InputScript> script;
    try {
        script = rt::InputScript::Parse(std::string(bytes), "fuzzed");
    } catch (const rt::LoadError&) {
        return;
    }
    Session session;
    session->LoadScene(kEmptyScene, "Startscreen");
    session->engine().GetSystem<rt::EventSystem>().Play(std::move(*script));
    session->Seconds(kLongestScriptSeconds);
}

void FuzzEntries::SoundRecipe(std::string_view bytes) {
    try {
        rt::SoundSynth::Render(bytes, "fuzzed");
    } catch (const std::runtime_error&) {
    }
}
