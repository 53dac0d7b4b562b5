#include "runtime/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "runtime/audio/LayerRenderer.hpp"
#include "runtime/audio/RecipeParser.hpp"
#include "runtime/audio/StereoBus.hpp"

namespace rt {
namespace {

using synth::Instrument;
using synth::Layer;
using synth::LayerRenderer;
using synth::NoteEvent;
using synth::Recipe;
using synth::StereoBus;
using synth::Strike;
using synth::Track;

double BeatSeconds(const Recipe& recipe) {
    return 60.0 / *recipe.tempo;
}

// The length of the mix: a music loop's beats; an effect's loop, or else all of its voices.
size_t BusFrames(const Recipe& recipe) {
    if (recipe.kind == synth::Kind::Music) return SoundSynth::FrameAt(*recipe.beats * BeatSeconds(recipe));
    if (recipe.loopSeconds) return SoundSynth::FrameAt(*recipe.loopSeconds);
    size_t frames = 0;
    for (const Layer& voice : recipe.voices)
        frames = std::max(
            frames, SoundSynth::FrameAt(voice.at + voice.attack + voice.decay + voice.hold + voice.release));
    return frames;
}

// Every voice once, each at its own start: one voice's note, held for its attack, decay and hold.
StereoBus RenderEffect(const Recipe& recipe) {
    StereoBus bus(BusFrames(recipe));
    for (const Layer& voice : recipe.voices) {
        Strike strike{{std::nullopt}, voice.attack + voice.decay + voice.hold, 1.0};
        // A voice that fills a loop exactly, from its start, plays on round it.
        const bool periodic =
            recipe.loopSeconds && voice.at == 0.0 &&
            SoundSynth::FrameAt(voice.attack + voice.decay + voice.hold + voice.release) == bus.Frames();
        bus.Add(LayerRenderer::Render(voice, strike, periodic), SoundSynth::FrameAt(voice.at), voice.pan);
    }
    return bus;
}

// Music repeats the same notes many times (every drum hit, most bass notes), so each distinct
// strike of a layer is rendered once and reused.
class StrikeCache {
  public:
    const std::vector<float>& Get(const Layer& layer, const Strike& strike) {
        auto key = std::make_pair(&layer, strike);
        auto it = rendered_.find(key);
        if (it == rendered_.end()) it = rendered_.emplace(key, LayerRenderer::Render(layer, strike)).first;
        return it->second;
    }

  private:
    std::map<std::pair<const Layer*, Strike>, std::vector<float>> rendered_;
};

// A track played round the loop as many times as it fits, every note on every layer of its
// instrument.
void PlayTrack(StereoBus& bus, const Track& track, const Instrument& instrument, double loopBeats,
               double beatSeconds, StrikeCache& cache) {
    const int repeats = static_cast<int>(std::lround(loopBeats / track.beats));
    for (int r = 0; r < repeats; ++r) {
        for (const NoteEvent& note : track.notes) {
            const double startSeconds = (note.startBeat + r * track.beats) * beatSeconds;
            for (const Layer& layer : instrument.layers) {
                Strike strike{note.pitches, note.beats * beatSeconds * layer.gate, note.velocity};
                bus.Add(cache.Get(layer, strike), SoundSynth::FrameAt(startSeconds + layer.at), layer.pan);
            }
        }
    }
}

// Tracks of an instrument with an echo play into a bus of their own, which echoes before it joins
// the mix.
StereoBus RenderMusic(const Recipe& recipe) {
    const double beatSeconds = BeatSeconds(recipe);
    const size_t frames = BusFrames(recipe);
    StereoBus master(frames);
    StrikeCache cache;
    for (const Track& track : recipe.tracks) {
        const Instrument& instrument = recipe.instruments.find(track.instrument)->second;
        if (!instrument.echo) {
            PlayTrack(master, track, instrument, *recipe.beats, beatSeconds, cache);
            continue;
        }
        StereoBus bus(frames);
        PlayTrack(bus, track, instrument, *recipe.beats, beatSeconds, cache);
        bus.AddEcho(*instrument.echo, beatSeconds);
        master.Mix(bus);
    }
    return master;
}

}  // namespace

size_t SoundSynth::FrameAt(double seconds) {
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

std::vector<int16_t> SoundSynth::Render(std::string_view recipeText, std::string_view nameForErrors) {
    const Recipe recipe = synth::RecipeParser::Parse(recipeText, nameForErrors);
    const StereoBus bus = recipe.kind == synth::Kind::Music ? RenderMusic(recipe) : RenderEffect(recipe);
    return bus.ToPcm(recipe.gain);
}

size_t SoundSynth::FrameCount(std::string_view recipeText, std::string_view nameForErrors) {
    return BusFrames(synth::RecipeParser::Parse(recipeText, nameForErrors));
}

}  // namespace rt
