#include "runtime/audio/AudioClip.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Log.hpp"

namespace rt {
namespace {

std::unordered_map<std::string, std::string>& Definitions() {
    static std::unordered_map<std::string, std::string> definitions;
    return definitions;
}

// Rendered sounds, by where their recipe came from: a file path, or "defined:" and the name.
std::unordered_map<std::string, std::shared_ptr<const AudioClip::Samples>>& Rendered() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip::Samples>> rendered;
    return rendered;
}

std::string DefinedKey(const std::string& name) {
    return "defined:" + name;
}

std::optional<std::filesystem::path> RecipeFile(const std::string& name) {
    for (const char* extension : {".sfx", ".music"}) {
        std::filesystem::path file = Assets::Path("sounds/" + name + extension);
        if (std::filesystem::exists(file)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<const AudioClip::Samples> Render(const std::string& name,
                                                 const std::optional<std::string>& text) {
    if (!text) {
        Log::Error("No sound recipe named \"" + name + "\"; it plays as silence");
        return std::make_shared<const AudioClip::Samples>();
    }
    try {
        return std::make_shared<const AudioClip::Samples>(SoundSynth::Render(*text, name));
    } catch (const std::runtime_error& e) {
        Log::Error(std::string("Sound \"") + name +
                   "\" cannot be rendered; it plays as silence: " + e.what());
        return std::make_shared<const AudioClip::Samples>();
    }
}

}  // namespace

std::shared_ptr<const AudioClip::Samples> AudioClip::Pcm() const {
    if (pcm_) return pcm_;
    std::string key;
    std::optional<std::string> text;
    if (auto d = Definitions().find(name_); d != Definitions().end()) {
        key = DefinedKey(name_);
        text = d->second;
    } else if (auto file = RecipeFile(name_)) {
        key = file->string();
        if (!Rendered().contains(key)) text = Assets::ReadText(*file);
    } else {
        key = DefinedKey(name_);  // nothing to read: remembered as silence, logged once
    }
    auto& slot = Rendered()[key];
    if (!slot) slot = Render(name_, text);
    pcm_ = slot;
    return pcm_;
}

double AudioClip::Length() const {
    return static_cast<double>(Pcm()->size()) / (SoundSynth::Channels * SoundSynth::SampleRate);
}

bool AudioClip::Exists(const std::string& name) {
    return Definitions().contains(name) || RecipeFile(name).has_value();
}

void AudioClip::Define(const std::string& name, const std::string& recipeText) {
    Definitions()[name] = recipeText;
    Rendered().erase(DefinedKey(name));
}

void AudioClip::ForgetDefinitions() {
    for (const auto& [name, text] : Definitions())
        Rendered().erase(DefinedKey(name));
    Definitions().clear();
}

}  // namespace rt
