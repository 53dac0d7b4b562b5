#pragma once

#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

// A sound recipe as read from its text (see assets/sounds/README.md): an effect of layered voices,
// or a music loop of instruments playing note tracks at a tempo.
namespace rt::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Kind { Undecided, Effect, Music };

struct Range {
    double from = 0.0;
    double to = 0.0;
};

// One oscillator with its pitch, envelope, filters and placement: a voice of an effect or a
// layer of an instrument.
struct Layer {
    int line = 0;
    Wave wave = Wave::Sine;
    std::optional<double> freq;   // fixed pitch in Hz; a layer without one takes the note's
    std::optional<double> to;     // end pitch of the sweep in Hz
    double bend = 0.0;            // sweep in semitones, when `to` is not given
    std::optional<double> sweep;  // sweep time in seconds; the whole layer by default
    double transpose = 0.0;       // semitones
    double detune = 0.0;          // cents
    double duty = 0.5;
    Range vibrato;  // rate in Hz, depth in cents
    Range tremolo;  // rate in Hz, depth 0..1
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double hold = 0.0;
    double release = 0.05;
    double gate = 1.0;  // share of a note's length before the release starts
    double at = 0.0;
    double gain = 1.0;  // linear
    double pan = 0.0;
    std::optional<Range> lowpass;
    std::optional<Range> highpass;
    double q = std::numbers::sqrt2 / 2.0;
    double drive = 0.0;
};

struct Echo {
    double delayBeats = 0.0;
    double feedback = 0.0;
    double mix = 0.0;
};

struct Instrument {
    int line = 0;
    std::vector<Layer> layers;
    std::optional<Echo> echo;
};

// A sounding note: each pitch is a frequency in Hz, or none for a hit at the layer's own pitch.
struct NoteEvent {
    double startBeat = 0.0;
    double beats = 0.0;
    double velocity = 1.0;
    std::vector<std::optional<double>> pitches;
};

struct Track {
    int line = 0;
    std::string instrument;
    double beats = 0.0;
    std::vector<NoteEvent> notes;
};

struct Recipe {
    Kind kind = Kind::Undecided;
    int kindLine = 0;
    double gain = 1.0;
    std::optional<double> loopSeconds;
    std::vector<Layer> voices;
    std::optional<double> tempo;
    std::optional<double> beats;
    std::map<std::string, Instrument, std::less<>> instruments;
    std::vector<Track> tracks;
};
}  // namespace rt::synth
