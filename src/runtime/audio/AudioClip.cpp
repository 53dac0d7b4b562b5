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

// Where a sound's recipe comes from: the key its samples are kept under, and the file, if it is
// one (neither a definition nor a file: no recipe, remembered as silence and logged once). Its
// length in frames once read from the recipe.
struct Source {
    std::string key;
    std::optional<std::filesystem::path> file;
    bool defined = false;
    std::optional<size_t> frames;
};

// Sources by sound name, looked up once: a sound played again and again by new players builds no
// path and asks the file system nothing. Forgotten when the definitions or the asset directory
// change.
std::unordered_map<std::string, Source>& Sources() {
    static std::unordered_map<std::string, Source> sources;
    return sources;
}

Source& SourceOf(const std::string& name) {
    static std::uint64_t generation = Assets::DirectoryGeneration();
    if (generation != Assets::DirectoryGeneration()) {
        Sources().clear();
        generation = Assets::DirectoryGeneration();
    }
    if (auto found = Sources().find(name); found != Sources().end()) return found->second;
    Source source{DefinedKey(name), std::nullopt, Definitions().contains(name), std::nullopt};
    if (!source.defined)
        if (auto file = RecipeFile(name)) source = {file->string(), std::move(file), false, std::nullopt};
    return Sources().emplace(name, std::move(source)).first->second;
}

// A sound's recipe text, unless there is none to read.
std::optional<std::string> RecipeText(const std::string& name, const Source& source) {
    if (source.defined) return Definitions().at(name);
    if (source.file) return Assets::ReadText(*source.file);
    return std::nullopt;
}

// The samples kept for a source, or null.
const std::shared_ptr<const AudioClip::Samples>* RenderedOf(const Source& source) {
    const auto found = Rendered().find(source.key);
    return found != Rendered().end() && found->second ? &found->second : nullptr;
}

size_t FramesIn(const AudioClip::Samples& samples) {
    return samples.size() / SoundSynth::Channels;
}

// The frames a recipe renders to, known from its text alone; none for a recipe that is missing
// or malformed.
std::optional<size_t> FramesInRecipe(const std::string& name, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        return SoundSynth::FrameCount(*text, name);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// A sound's length in frames: from its samples when rendered, else from its recipe alone, so that
// a sound still rendering ahead has its length all the same (the same, bit for bit). The recipe's
// length is kept with its source: a new player of a sound still rendering reads no file.
std::optional<size_t> FramesOf(const std::string& name) {
    Source& source = SourceOf(name);
    if (const auto* rendered = RenderedOf(source)) return FramesIn(**rendered);
    if (!source.frames) source.frames = FramesInRecipe(name, RecipeText(name, source));
    return source.frames;
}

std::shared_ptr<const AudioClip::Samples> Logged(const std::string& name,
                                                 const SoundRenderWorker::Result& r) {
    if (!r.error.empty())
        Log::Error("Sound \"" + name + "\" cannot be rendered; it plays as silence: " + r.error);
    return r.samples;
}

}  // namespace

std::shared_ptr<const AudioClip::Samples> AudioClip::Pcm() const {
    return PcmTaking(false);
}

std::shared_ptr<const AudioClip::Samples> AudioClip::PcmWithoutQueueing() const {
    return PcmTaking(true);
}

std::shared_ptr<const AudioClip::Samples> AudioClip::PcmTaking(bool renderHereWhenQueued) const {
    if (pcm_) return pcm_;
    const Source& source = SourceOf(name_);
    if (const auto* rendered = RenderedOf(source)) return pcm_ = *rendered;
    auto& slot = Rendered()[source.key];
    SoundRenderWorker& worker = SoundRenderWorker::Shared();
    if (auto ahead = renderHereWhenQueued ? worker.Take(source.key) : worker.TakeWhenRendered(source.key)) {
        slot = Logged(name_, *ahead);
        AudioDevice::KeepCardCopy(std::move(ahead->cardCopy));
    } else if (std::optional<std::string> text = RecipeText(name_, source)) {
        slot = Logged(name_, SoundRenderWorker::Render(name_, *text));
    } else {
        Log::Error("No sound recipe named \"" + name_ + "\"; it plays as silence");
        slot = std::make_shared<const AudioClip::Samples>();
    }
    pcm_ = slot;
    return pcm_;
}

std::shared_ptr<const AudioClip::Samples> AudioClip::PcmWithoutWaiting() const {
    if (pcm_) return pcm_;
    if (renderingAhead_ && SoundRenderWorker::Shared().Pending(SourceOf(name_).key)) return nullptr;
    return Pcm();
}

std::shared_ptr<const AudioClip::Samples> AudioClip::TakeRenderedAhead() {
    std::optional<std::pair<std::string, SoundRenderWorker::Result>> made =
        SoundRenderWorker::Shared().TakeRendered();
    if (!made) return nullptr;
    auto& [key, result] = *made;
    // Found, not made: the slot was made when the sound was asked for.
    auto& slot = Rendered()[key];
    if (!slot) {
        slot = Logged(result.name, result);
        AudioDevice::KeepCardCopy(std::move(result.cardCopy));
    }
    return slot;
}

bool AudioClip::IsReady() const {
    if (pcm_) return true;
    const Source& source = SourceOf(name_);
    return RenderedOf(source) || SoundRenderWorker::Shared().IsRendered(source.key) ||
           (!source.defined && !source.file);
}

void AudioClip::RenderAhead() const {
    if (pcm_ || renderingAhead_) return;
    renderingAhead_ = true;
    Source& source = SourceOf(name_);
    // The slot its samples go to is made now, so that the frame that takes them makes nothing.
    const auto& slot = Rendered()[source.key];
    if (slot || SoundRenderWorker::Shared().IsRequested(source.key)) return;
    std::optional<std::string> text = RecipeText(name_, source);
    if (!text) return;
    if (!source.frames) source.frames = FramesInRecipe(name_, text);
    SoundRenderWorker::Shared().Request(source.key, name_, *text);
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
    const Source& source = SourceOf(name);
    return source.defined || source.file;
}

void AudioClip::Define(const std::string& name, const std::string& recipeText) {
    Definitions()[name] = recipeText;
    Sources().erase(name);
    Rendered().erase(DefinedKey(name));
    SoundRenderWorker::Shared().Take(DefinedKey(name));  // an earlier text, rendered ahead
}

void AudioClip::ForgetDefinitions() {
    for (const auto& [name, text] : Definitions()) {
        Rendered().erase(DefinedKey(name));
        SoundRenderWorker::Shared().Take(DefinedKey(name));
    }
    Definitions().clear();
    Sources().clear();
}

}  // namespace rt
