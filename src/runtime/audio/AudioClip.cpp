#include "runtime/audio/AudioClip.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/SoundRenderWorker.hpp"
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

// Where a sound's recipe comes from (the key its samples are kept under) and, unless they are
// rendered already, its text; no text when there is no recipe.
struct Recipe {
    std::string key;
    std::optional<std::string> text;
};

Recipe Locate(const std::string& name) {
    if (auto d = Definitions().find(name); d != Definitions().end()) return {DefinedKey(name), d->second};
    if (auto file = RecipeFile(name)) {
        Recipe recipe{file->string(), std::nullopt};
        if (!Rendered().contains(recipe.key)) recipe.text = Assets::ReadText(*file);
        return recipe;
    }
    return {DefinedKey(name), std::nullopt};  // nothing to read: remembered as silence, logged once
}

// The key alone, without reading the recipe.
std::string KeyOf(const std::string& name) {
    if (!Definitions().contains(name))
        if (auto file = RecipeFile(name)) return file->string();
    return DefinedKey(name);
}

size_t FramesIn(const AudioClip::Samples& samples) {
    return samples.size() / SoundSynth::Channels;
}

// A sound's length in frames: from its samples when rendered, else from its recipe alone, so that
// a sound still rendering ahead has its length all the same (the same, bit for bit). None for a
// recipe that is missing or malformed.
std::optional<size_t> FramesOf(const std::string& name) {
    const Recipe recipe = Locate(name);
    if (auto slot = Rendered().find(recipe.key); slot != Rendered().end() && slot->second)
        return FramesIn(*slot->second);
    if (!recipe.text) return std::nullopt;
    try {
        return SoundSynth::FrameCount(*recipe.text, name);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::shared_ptr<const AudioClip::Samples> Logged(const std::string& name,
                                                 const SoundRenderWorker::Result& r) {
    if (!r.error.empty())
        Log::Error("Sound \"" + name + "\" cannot be rendered; it plays as silence: " + r.error);
    return r.samples;
}

}  // namespace

std::shared_ptr<const AudioClip::Samples> AudioClip::Pcm() const {
    if (pcm_) return pcm_;
    const Recipe recipe = Locate(name_);
    auto& slot = Rendered()[recipe.key];
    if (!slot) {
        if (auto ahead = SoundRenderWorker::Shared().Take(recipe.key)) {
            slot = Logged(name_, *ahead);
            AudioDevice::KeepScaledAhead(slot, std::move(ahead->scaledIntoMix));
        } else if (!recipe.text) {
            Log::Error("No sound recipe named \"" + name_ + "\"; it plays as silence");
            slot = std::make_shared<const AudioClip::Samples>();
        } else {
            slot = Logged(name_, SoundRenderWorker::Render(name_, *recipe.text));
        }
    }
    pcm_ = slot;
    return pcm_;
}

std::shared_ptr<const AudioClip::Samples> AudioClip::PcmWithoutWaiting() const {
    if (pcm_) return pcm_;
    if (renderingAhead_ && SoundRenderWorker::Shared().Pending(KeyOf(name_))) return nullptr;
    return Pcm();
}

void AudioClip::RenderAhead() const {
    if (pcm_ || renderingAhead_) return;
    renderingAhead_ = true;
    const Recipe recipe = Locate(name_);
    if (recipe.text && !Rendered().contains(recipe.key))
        SoundRenderWorker::Shared().Request(recipe.key, name_, *recipe.text);
}

double AudioClip::Length() const {
    if (!frames_) frames_ = pcm_ ? FramesIn(*pcm_) : FramesOf(name_);
    // A recipe that is missing or malformed renders at once to silence, logged.
    if (!frames_) frames_ = FramesIn(*Pcm());
    return static_cast<double>(*frames_) / SoundSynth::SampleRate;
}

void AudioClip::RenderEveryRecipeAhead() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path("sounds"), error)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".sfx" || file.extension() == ".music")
            AudioClip(file.stem().string()).RenderAhead();
    }
}

bool AudioClip::Exists(const std::string& name) {
    return Definitions().contains(name) || RecipeFile(name).has_value();
}

void AudioClip::Define(const std::string& name, const std::string& recipeText) {
    Definitions()[name] = recipeText;
    Rendered().erase(DefinedKey(name));
    SoundRenderWorker::Shared().Take(DefinedKey(name));  // an earlier text, rendered ahead
}

void AudioClip::ForgetDefinitions() {
    for (const auto& [name, text] : Definitions()) {
        Rendered().erase(DefinedKey(name));
        SoundRenderWorker::Shared().Take(DefinedKey(name));
    }
    Definitions().clear();
}

}  // namespace rt
