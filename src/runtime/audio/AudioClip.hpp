#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/FieldCodec.hpp"

namespace rt {

// A sound by name: "crash" is the recipe assets/sounds/crash.sfx (or crash.music). The recipe is
// rendered once and kept for the rest of the process: on a worker thread once a sound player
// holding it is loaded into the running game, or at its first play; checking scenes never pays
// for sounds.
class AudioClip {
  public:
    using Samples = std::vector<std::int16_t>;  // stereo interleaved, SoundSynth::SampleRate

    AudioClip() = default;
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const AudioClip& other) const { return name_ == other.name_; }

    // Never null. A recipe that cannot be read or rendered is logged once and plays as silence.
    std::shared_ptr<const Samples> Pcm() const;
    // The samples, unless the worker is still rendering them: none then, without a wait (rendered
    // now when they were not asked for ahead).
    std::shared_ptr<const Samples> PcmWithoutWaiting() const;
    // The samples, rendered on this thread when the worker has not started on them yet, instead of
    // waiting for the worker to get to them behind its queue (a short sound renders in a moment).
    std::shared_ptr<const Samples> PcmWithoutQueueing() const;
    // Seconds; known from the recipe before the samples are rendered.
    double Length() const;
    // Starts rendering the recipe on the worker thread, unless it is rendered or on its way.
    void RenderAhead() const;
    // Pcm() would neither render nor wait: the samples are rendered, or there is no recipe.
    bool IsReady() const;
    // Takes samples that the worker has rendered ahead, if any, and keeps them for every clip of
    // their sound, so that their first play, maybe minutes on, finds them; null while none are.
    static std::shared_ptr<const Samples> TakeRenderedAhead();

    // Starts rendering every recipe on disk on the worker thread, unless it is rendered or on its
    // way: a game that plays for a player has its sounds ready before any scene plays them.
    static void RenderEveryRecipeAhead();
    // A recipe exists for the name (on disk, or defined in code).
    static bool Exists(const std::string& name);
    // Recipe text given in code for a name, used instead of a file (tests).
    static void Define(const std::string& name, const std::string& recipeText);
    static void ForgetDefinitions();

  private:
    // Pcm's work: samples rendered ahead are taken when the worker has rendered them, or, with
    // `renderHereWhenQueued`, rendered here while still queued.
    std::shared_ptr<const Samples> PcmTaking(bool renderHereWhenQueued) const;

    std::string name_;
    mutable std::shared_ptr<const Samples> pcm_;
    mutable bool renderingAhead_ = false;
    mutable std::optional<size_t> frames_;
};

template <>
struct FieldCodec<AudioClip> {
    static void Read(AudioClip& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_null()) return;
        if (!v.is_string()) return ctx.Error(path, "expected the name of a sound");
        if (!AudioClip::Exists(v.get<std::string>()))
            return ctx.Error(path, "no sound recipe named \"" + v.get<std::string>() + "\"");
        out = AudioClip(v.get<std::string>());
    }
};

}  // namespace rt
