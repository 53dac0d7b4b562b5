#include "runtime/audio/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

namespace rt {
namespace {

constexpr double kRate = SoundSynth::SampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Pitch sweeps, vibrato and filter sweeps are recomputed every this many samples: smooth to
// the ear and far cheaper than recomputing exponentials and tangents every sample.
constexpr size_t kControlStep = 8;
constexpr size_t kSineTableSize = 4096;
constexpr double kLongestMusicSeconds = 600.0;

// ---------------------------------------------------------------------------------------
// Recipe model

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

// ---------------------------------------------------------------------------------------
// Parsing

struct Context {
    std::string_view name;
    int line = 0;

    [[noreturn]] void Fail(const std::string& message) const { FailAt(line, message); }

    [[noreturn]] void FailAt(int atLine, const std::string& message) const {
        throw std::runtime_error("sound recipe '" + std::string(name) + "' line " + std::to_string(atLine) +
                                 ": " + message);
    }
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string Number(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value);
    return text.data();
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

double ParseNumber(std::string_view text, const Context& ctx) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) ctx.Fail(Quoted(text) + " is not a number");
    return value;
}

double ParseInRange(std::string_view text, double low, double high, const Context& ctx) {
    double value = ParseNumber(text, ctx);
    if (value < low || value > high)
        ctx.Fail(Quoted(text) + " is outside " + Number(low) + " to " + Number(high));
    return value;
}

double ParsePositive(std::string_view text, const Context& ctx) {
    double value = ParseNumber(text, ctx);
    if (value <= 0.0) ctx.Fail(Quoted(text) + " must be above 0");
    return value;
}

double ParseDecibels(std::string_view text, const Context& ctx) {
    return std::pow(10.0, ParseNumber(text, ctx) / 20.0);
}

// Note names are scientific pitch: C4 is middle C, A4 is 440 Hz; '#' raises, 'b' lowers.
std::optional<double> NoteFrequency(std::string_view text) {
    static constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[static_cast<size_t>(text[0] - 'A')];
    size_t pos = 1;
    if (text[pos] == '#' || text[pos] == 'b') {
        semitone += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    int octave = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + pos, end, octave);
    if (ec != std::errc() || ptr != end || octave < 0 || octave > 9) return std::nullopt;
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

double ParsePitch(std::string_view text, const Context& ctx) {
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
        if (auto hz = NoteFrequency(text)) return *hz;
        ctx.Fail(Quoted(text) + " is not a note name (like A4, C#5 or Bb2)");
    }
    return ParsePositive(text, ctx);
}

// "a:b" gives a and b; a single number "a" gives a and a.
Range ParseRange(std::string_view text, const Context& ctx) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        double value = ParsePositive(text, ctx);
        return {value, value};
    }
    return {ParsePositive(text.substr(0, colon), ctx), ParsePositive(text.substr(colon + 1), ctx)};
}

Range ParseModulation(std::string_view text, double maxDepth, const Context& ctx) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) ctx.Fail(Quoted(text) + " must be rate:depth");
    return {ParsePositive(text.substr(0, colon), ctx),
            ParseInRange(text.substr(colon + 1), 0.0, maxDepth, ctx)};
}

Wave ParseWave(std::string_view text, const Context& ctx) {
    static const std::map<std::string_view, Wave> kWaves = {{"sine", Wave::Sine},
                                                            {"square", Wave::Square},
                                                            {"saw", Wave::Saw},
                                                            {"triangle", Wave::Triangle},
                                                            {"noise", Wave::Noise}};
    auto it = kWaves.find(text);
    if (it == kWaves.end())
        ctx.Fail("unknown wave " + Quoted(text) + " (sine, square, saw, triangle or noise)");
    return it->second;
}

void ApplyLayerSetting(Layer& layer, std::string_view key, std::string_view value, Kind kind,
                       const Context& ctx) {
    if (key == "freq")
        layer.freq = ParsePitch(value, ctx);
    else if (key == "to")
        layer.to = ParsePitch(value, ctx);
    else if (key == "bend")
        layer.bend = ParseNumber(value, ctx);
    else if (key == "sweep")
        layer.sweep = ParsePositive(value, ctx);
    else if (key == "transpose")
        layer.transpose = ParseNumber(value, ctx);
    else if (key == "detune")
        layer.detune = ParseNumber(value, ctx);
    else if (key == "duty")
        layer.duty = ParseInRange(value, 0.01, 0.99, ctx);
    else if (key == "vibrato")
        layer.vibrato = ParseModulation(value, 1200.0, ctx);
    else if (key == "tremolo")
        layer.tremolo = ParseModulation(value, 1.0, ctx);
    else if (key == "attack")
        layer.attack = ParseInRange(value, 0.0, 60.0, ctx);
    else if (key == "decay")
        layer.decay = ParseInRange(value, 0.0, 60.0, ctx);
    else if (key == "sustain")
        layer.sustain = ParseInRange(value, 0.0, 1.0, ctx);
    else if (key == "release")
        layer.release = ParseInRange(value, 0.0, 60.0, ctx);
    else if (key == "at")
        layer.at = ParseInRange(value, 0.0, 60.0, ctx);
    else if (key == "gain")
        layer.gain = ParseDecibels(value, ctx);
    else if (key == "pan")
        layer.pan = ParseInRange(value, -1.0, 1.0, ctx);
    else if (key == "lowpass")
        layer.lowpass = ParseRange(value, ctx);
    else if (key == "highpass")
        layer.highpass = ParseRange(value, ctx);
    else if (key == "q")
        layer.q = ParseInRange(value, 0.1, 20.0, ctx);
    else if (key == "drive")
        layer.drive = ParseInRange(value, 0.0, 20.0, ctx);
    else if (key == "hold" && kind == Kind::Effect)
        layer.hold = ParseInRange(value, 0.0, 60.0, ctx);
    else if (key == "gate" && kind == Kind::Music)
        layer.gate = ParseInRange(value, 0.01, 1.0, ctx);
    else
        ctx.Fail("unknown setting " + Quoted(key) +
                 (kind == Kind::Music ? " for an instrument" : " for a voice"));
}

Layer ParseLayer(std::string_view wave, const std::vector<std::string_view>& settings, Kind kind,
                 const Context& ctx) {
    Layer layer;
    layer.line = ctx.line;
    layer.wave = ParseWave(wave, ctx);
    for (std::string_view setting : settings) {
        size_t eq = setting.find('=');
        if (eq == std::string_view::npos || eq == 0 || eq + 1 == setting.size())
            ctx.Fail("expected key=value, found " + Quoted(setting));
        ApplyLayerSetting(layer, setting.substr(0, eq), setting.substr(eq + 1), kind, ctx);
    }
    if (layer.to && !layer.freq) ctx.Fail("to= needs freq= (use bend= to sweep a played note)");
    if (kind == Kind::Effect && !layer.freq && layer.wave != Wave::Noise) ctx.Fail("a voice needs freq=");
    return layer;
}

// Track bodies may glue brackets to notes ("[C4/0.5 E4]*2"), so they are cut apart first.
std::vector<std::string_view> SplitTrackTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        size_t start = i++;
        if (c != '[') {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '[' &&
                   text[i] != ']')
                ++i;
        }
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

struct SequenceCursor {
    const std::vector<std::string_view>& tokens;
    size_t next = 0;
    double beats = 1.0;  // the current note length, kept until a token gives another
    const Context& ctx;
};

NoteEvent ParseNoteToken(std::string_view token, SequenceCursor& cursor) {
    const Context& ctx = cursor.ctx;
    NoteEvent note;
    if (size_t at = token.find('@'); at != std::string_view::npos) {
        note.velocity = ParseInRange(token.substr(at + 1), 0.0, 1.0, ctx);
        token = token.substr(0, at);
    }
    if (size_t slash = token.find('/'); slash != std::string_view::npos) {
        cursor.beats = ParsePositive(token.substr(slash + 1), ctx);
        token = token.substr(0, slash);
    }
    note.beats = cursor.beats;
    if (token == "-") return note;
    while (true) {
        size_t plus = token.find('+');
        std::string_view part = token.substr(0, plus);
        if (part == "x")
            note.pitches.emplace_back(std::nullopt);
        else if (auto hz = NoteFrequency(part))
            note.pitches.emplace_back(*hz);
        else
            ctx.Fail(Quoted(part) + " is not a note (like C4 or F#3), x or -");
        if (plus == std::string_view::npos) break;
        token = token.substr(plus + 1);
    }
    return note;
}

int ParseRepeatCount(std::string_view closer, const Context& ctx) {
    if (closer.size() < 3 || closer[1] != '*') ctx.Fail("a group ends with ]*count, found " + Quoted(closer));
    double count = ParseNumber(closer.substr(2), ctx);
    if (count < 1 || count != std::floor(count))
        ctx.Fail(Quoted(closer) + " needs a whole count of 1 or more");
    return static_cast<int>(count);
}

// Reads notes up to the end of the tokens or the `]` closing the current group; returns the
// group's notes with starts relative to the group and its length in beats.
double ParseSequence(SequenceCursor& cursor, std::vector<NoteEvent>& out, bool inGroup) {
    double length = 0.0;
    while (cursor.next < cursor.tokens.size()) {
        std::string_view token = cursor.tokens[cursor.next++];
        if (token == "|") continue;
        if (token.front() == ']') {
            if (!inGroup) cursor.ctx.Fail("']' without '['");
            --cursor.next;
            return length;
        }
        if (token == "[") {
            std::vector<NoteEvent> group;
            double groupLength = ParseSequence(cursor, group, true);
            if (cursor.next >= cursor.tokens.size()) cursor.ctx.Fail("'[' without ']*count'");
            int count = ParseRepeatCount(cursor.tokens[cursor.next++], cursor.ctx);
            for (int r = 0; r < count; ++r) {
                for (NoteEvent note : group) {
                    note.startBeat += length + r * groupLength;
                    out.push_back(std::move(note));
                }
            }
            length += count * groupLength;
            continue;
        }
        NoteEvent note = ParseNoteToken(token, cursor);
        note.startBeat = length;
        length += note.beats;
        if (!note.pitches.empty()) out.push_back(std::move(note));
    }
    if (inGroup) cursor.ctx.Fail("'[' without ']*count'");
    return length;
}

void AppendTrack(Recipe& recipe, std::string_view instrument, std::string_view body, const Context& ctx) {
    auto it = std::find_if(recipe.tracks.begin(), recipe.tracks.end(),
                           [&](const Track& t) { return t.instrument == instrument; });
    if (it == recipe.tracks.end()) {
        recipe.tracks.push_back(Track{ctx.line, std::string(instrument), 0.0, {}});
        it = std::prev(recipe.tracks.end());
    }
    std::vector<std::string_view> tokens = SplitTrackTokens(body);
    SequenceCursor cursor{tokens, 0, 1.0, ctx};
    std::vector<NoteEvent> notes;
    double length = ParseSequence(cursor, notes, false);
    for (NoteEvent& note : notes) {
        note.startBeat += it->beats;
        it->notes.push_back(std::move(note));
    }
    it->beats += length;
}

void DecideKind(Recipe& recipe, Kind kind, std::string_view directive, const Context& ctx) {
    if (recipe.kind == Kind::Undecided) {
        recipe.kind = kind;
        recipe.kindLine = ctx.line;
    } else if (recipe.kind != kind) {
        ctx.Fail(Quoted(directive) + " belongs to " + (kind == Kind::Music ? "music" : "effects") +
                 ", but line " + std::to_string(recipe.kindLine) + " made this recipe " +
                 (recipe.kind == Kind::Music ? "music" : "an effect"));
    }
}

void ExpectOneValue(const std::vector<std::string_view>& words, const Context& ctx) {
    if (words.size() != 2) ctx.Fail(Quoted(words[0]) + " takes 1 value");
}

void ParseEcho(Recipe& recipe, const std::vector<std::string_view>& words, const Context& ctx) {
    if (words.size() < 2) ctx.Fail("'echo' needs an instrument name");
    Echo echo;
    for (size_t i = 2; i < words.size(); ++i) {
        std::string_view setting = words[i];
        size_t eq = setting.find('=');
        if (eq == std::string_view::npos) ctx.Fail("expected key=value, found " + Quoted(setting));
        std::string_view key = setting.substr(0, eq);
        std::string_view value = setting.substr(eq + 1);
        if (key == "delay")
            echo.delayBeats = ParsePositive(value, ctx);
        else if (key == "feedback")
            echo.feedback = ParseInRange(value, 0.0, 0.95, ctx);
        else if (key == "mix")
            echo.mix = ParseInRange(value, 0.0, 1.0, ctx);
        else
            ctx.Fail("unknown setting " + Quoted(key) + " for echo");
    }
    if (echo.delayBeats <= 0.0) ctx.Fail("echo needs delay=");
    auto it = recipe.instruments.find(words[1]);
    if (it == recipe.instruments.end()) ctx.Fail("echo for unknown instrument " + Quoted(words[1]));
    it->second.echo = echo;
}

void ParseLine(Recipe& recipe, std::string_view text, const Context& ctx) {
    std::vector<std::string_view> words = SplitWords(text);
    if (words.empty()) return;
    std::string_view directive = words[0];
    if (directive == "gain") {
        ExpectOneValue(words, ctx);
        recipe.gain = ParseDecibels(words[1], ctx);
    } else if (directive == "loop") {
        DecideKind(recipe, Kind::Effect, directive, ctx);
        ExpectOneValue(words, ctx);
        recipe.loopSeconds = ParsePositive(words[1], ctx);
    } else if (directive == "voice") {
        DecideKind(recipe, Kind::Effect, directive, ctx);
        if (words.size() < 2) ctx.Fail("'voice' needs a wave");
        recipe.voices.push_back(ParseLayer(words[1], {words.begin() + 2, words.end()}, Kind::Effect, ctx));
    } else if (directive == "tempo") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        ExpectOneValue(words, ctx);
        recipe.tempo = ParseInRange(words[1], 20.0, 400.0, ctx);
    } else if (directive == "beats") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        ExpectOneValue(words, ctx);
        recipe.beats = ParsePositive(words[1], ctx);
    } else if (directive == "instrument") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        if (words.size() < 3) ctx.Fail("'instrument' needs a name and a wave");
        Instrument& instrument = recipe.instruments[std::string(words[1])];
        if (instrument.layers.empty()) instrument.line = ctx.line;
        instrument.layers.push_back(ParseLayer(words[2], {words.begin() + 3, words.end()}, Kind::Music, ctx));
    } else if (directive == "echo") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        ParseEcho(recipe, words, ctx);
    } else if (directive == "track") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        size_t nameStart = text.find("track") + 5;
        size_t colon = text.find(':', nameStart);
        if (colon == std::string_view::npos) ctx.Fail("a track line reads 'track <instrument>: <notes>'");
        std::vector<std::string_view> name = SplitWords(text.substr(nameStart, colon - nameStart));
        if (name.size() != 1) ctx.Fail("a track line reads 'track <instrument>: <notes>'");
        AppendTrack(recipe, name[0], text.substr(colon + 1), ctx);
    } else {
        ctx.Fail("unknown directive " + Quoted(directive));
    }
}

void CheckMusic(const Recipe& recipe, const Context& ctx) {
    if (!recipe.tempo) ctx.FailAt(recipe.kindLine, "music needs a 'tempo' line");
    if (!recipe.beats) ctx.FailAt(recipe.kindLine, "music needs a 'beats' line (the loop length)");
    if (recipe.tracks.empty()) ctx.FailAt(recipe.kindLine, "music needs at least one track");
    if (*recipe.beats * 60.0 / *recipe.tempo > kLongestMusicSeconds)
        ctx.FailAt(recipe.kindLine,
                   "the loop lasts longer than " + Number(kLongestMusicSeconds) + " seconds");
    for (const Track& track : recipe.tracks) {
        auto it = recipe.instruments.find(track.instrument);
        if (it == recipe.instruments.end())
            ctx.FailAt(track.line, "track for unknown instrument " + Quoted(track.instrument));
        double repeats = *recipe.beats / track.beats;
        if (track.beats <= 0.0 || std::abs(repeats - std::round(repeats)) > 1e-6 || std::round(repeats) < 1.0)
            ctx.FailAt(track.line, "track " + Quoted(track.instrument) + " lasts " + Number(track.beats) +
                                       " beats, which does not divide the loop of " + Number(*recipe.beats));
        bool hasHit = std::any_of(track.notes.begin(), track.notes.end(), [](const NoteEvent& n) {
            return std::any_of(n.pitches.begin(), n.pitches.end(), [](auto& p) { return !p; });
        });
        for (const Layer& layer : it->second.layers) {
            if (hasHit && !layer.freq && layer.wave != Wave::Noise)
                ctx.FailAt(layer.line,
                           "instrument " + Quoted(track.instrument) + " plays x, so this layer needs freq=");
        }
    }
    for (const auto& [name, instrument] : recipe.instruments) {
        bool played = std::any_of(recipe.tracks.begin(), recipe.tracks.end(),
                                  [&](const Track& t) { return t.instrument == name; });
        if (!played) ctx.FailAt(instrument.line, "instrument " + Quoted(name) + " has no track");
    }
}

// A comment starts with a '#' that begins a word, so sharps such as C#4 stay notes.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

Recipe ParseRecipe(std::string_view text, std::string_view name) {
    Recipe recipe;
    Context ctx{name, 0};
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++ctx.line;
        std::string_view line = text.substr(start, end - start);
        ParseLine(recipe, StripComment(line), ctx);
        start = end + 1;
    }
    if (recipe.kind == Kind::Undecided) ctx.FailAt(1, "no voice, instrument or track: nothing to play");
    if (recipe.kind == Kind::Music) CheckMusic(recipe, ctx);
    if (recipe.kind == Kind::Effect && recipe.voices.empty())
        ctx.FailAt(recipe.kindLine, "an effect needs a voice");
    return recipe;
}

// ---------------------------------------------------------------------------------------
// Rendering

struct Xorshift {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Sine of a phase in cycles within [0, 1). Every oscillator and modulator calls it each
// sample, so it reads a table; linear interpolation keeps the error far below 16-bit resolution.
double SineOfPhase(double phase) {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (size_t i = 0; i <= kSineTableSize; ++i)
            values[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTableSize));
        return values;
    }();
    double pos = phase * kSineTableSize;
    auto index = static_cast<size_t>(pos);
    double frac = pos - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}

double SineOfCycles(double cycles) {
    return SineOfPhase(cycles - std::floor(cycles));
}

// Moves a phase that may have passed 1 by less than a cycle back into [0, 1).
double Wrapped(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Smooths the steps of saw and square waves, which would otherwise fold back as harsh
// inharmonic overtones at high pitches.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
  public:
    Oscillator(const Layer& layer, uint32_t seed) : wave_(layer.wave), duty_(layer.duty), noise_{seed | 1u} {
        noiseFrom_ = noise_.Next();
        noiseTo_ = noise_.Next();
    }

    // Adds `count` samples at a steady pitch; `step` is the frequency divided by the sample
    // rate, and 0 makes noise white.
    void AddTo(float* out, size_t count, double step) {
        switch (wave_) {
            case Wave::Sine:
                return Run(out, count, step, [&] { return SineOfPhase(phase_); });
            case Wave::Saw:
                return Run(out, count, step, [&] { return 2.0 * phase_ - 1.0 - PolyBlep(phase_, step); });
            case Wave::Square:
                return Run(out, count, step, [&] {
                    double shifted = Wrapped(phase_ + 1.0 - duty_);
                    return (phase_ < duty_ ? 1.0 : -1.0) + PolyBlep(phase_, step) - PolyBlep(shifted, step);
                });
            case Wave::Triangle:
                return Run(out, count, step, [&] {
                    double shifted = Wrapped(phase_ + 0.75);
                    return 2.0 * std::abs(2.0 * shifted - 1.0) - 1.0;
                });
            case Wave::Noise:
                if (step <= 0.0) return Run(out, count, step, [&] { return noise_.Next(); });
                return Run(out, count, step, [&] { return noiseFrom_ + (noiseTo_ - noiseFrom_) * phase_; });
        }
    }

  private:
    template <typename Shape>
    void Run(float* out, size_t count, double step, Shape shape) {
        for (size_t i = 0; i < count; ++i) {
            out[i] += static_cast<float>(shape());
            phase_ += step;
            if (phase_ >= 1.0) {  // steps never exceed half a cycle
                phase_ -= 1.0;
                noiseFrom_ = noiseTo_;
                noiseTo_ = noise_.Next();
            }
        }
    }

    Wave wave_;
    double duty_;
    double phase_ = 0.0;
    Xorshift noise_;
    double noiseFrom_ = 0.0;
    double noiseTo_ = 0.0;
};

// Two-pole state-variable filter (topology-preserving form): stable under fast cutoff sweeps.
class Filter {
  public:
    Filter(Range cutoff, double q, double seconds) : cutoff_(cutoff), damping_(1.0 / q), seconds_(seconds) {}

    void Retune(double t) {
        double share = seconds_ > 0.0 ? std::clamp(t / seconds_, 0.0, 1.0) : 0.0;
        double hz = cutoff_.from * std::pow(cutoff_.to / cutoff_.from, share);
        double g = std::tan(std::numbers::pi * std::min(hz, 0.45 * kRate) / kRate);
        a1_ = 1.0 / (1.0 + g * (g + damping_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    // Returns the low-pass output; the high-pass output is left in `high`.
    double Process(double x, double& high) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        high = x - damping_ * v1 - v2;
        return v2;
    }

  private:
    Range cutoff_;
    double damping_;
    double seconds_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Attack rises linearly; decay and release fall along a cubic, which sounds like a natural
// exponential fade yet reaches silence in the time given.
class Envelope {
  public:
    Envelope(const Layer& layer, double gate)
        : attack_(layer.attack),
          sustain_(layer.sustain),
          gate_(gate),
          perAttack_(layer.attack > 0.0 ? 1.0 / layer.attack : 0.0),
          perDecay_(layer.decay > 0.0 ? 1.0 / layer.decay : 0.0),
          perRelease_(layer.release > 0.0 ? 1.0 / layer.release : 0.0),
          atGate_(Held(gate)) {}

    double Level(double t) const {
        if (t < gate_) return Held(t);
        double x = (t - gate_) * perRelease_;
        return perRelease_ == 0.0 || x >= 1.0 ? 0.0 : atGate_ * Cube(1.0 - x);
    }

  private:
    static double Cube(double x) { return x * x * x; }

    double Held(double t) const {
        if (t < attack_) return t * perAttack_;
        double x = perDecay_ > 0.0 ? (t - attack_) * perDecay_ : 1.0;
        return x >= 1.0 ? sustain_ : sustain_ + (1.0 - sustain_) * Cube(1.0 - x);
    }

    double attack_, sustain_, gate_;
    double perAttack_, perDecay_, perRelease_;
    double atGate_;
};

// One playing of a layer: a single pitch, or a chord whose notes share envelope and filters.
struct Strike {
    std::vector<std::optional<double>> pitches;  // Hz of each note, or none for a hit
    double gateSeconds = 0.0;
    double velocity = 1.0;

    auto operator<=>(const Strike&) const = default;
};

double StartFrequency(const Layer& layer, std::optional<double> pitch) {
    double base = layer.freq ? *layer.freq : pitch.value_or(0.0);
    return base * std::exp2((layer.transpose + layer.detune / 100.0) / 12.0);
}

// A layer lasts its gate plus its release; without sustain it falls silent once attack and
// decay are over, so nothing past that point needs computing.
double AudibleSeconds(const Layer& layer, double gate) {
    if (layer.sustain == 0.0 && gate >= layer.attack + layer.decay) return layer.attack + layer.decay;
    return gate + layer.release;
}

size_t FrameAt(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// The pitch sweep and vibrato as a frequency ratio per control block; empty for a steady pitch.
// The sweep is even in semitones; the vibrato swings the frequency evenly about the swept
// pitch, so its average is that pitch and a whole number of vibrato cycles leaves the
// oscillator's phase exactly where it would be without vibrato (loops stay seamless).
std::vector<double> PitchContour(const Layer& layer, size_t frames, double seconds) {
    const double bend = layer.to ? 12.0 * std::log2(*layer.to / *layer.freq) : layer.bend;
    if (bend == 0.0 && layer.vibrato.to == 0.0) return {};
    const double sweep = layer.sweep.value_or(seconds);
    const double swing = std::exp2(layer.vibrato.to / 1200.0) - 1.0;
    std::vector<double> ratios(frames / kControlStep + 1);
    for (size_t block = 0; block < ratios.size(); ++block) {
        const double t = static_cast<double>(block * kControlStep) / kRate;
        ratios[block] = std::exp2(bend * std::min(t / sweep, 1.0) / 12.0) *
                        (1.0 + swing * SineOfCycles(layer.vibrato.from * t));
    }
    return ratios;
}

void AddOscillator(std::vector<float>& out, const Layer& layer, double hz, const std::vector<double>& contour,
                   uint32_t seed) {
    Oscillator osc(layer, seed);
    for (size_t start = 0; start < out.size(); start += kControlStep) {
        const double ratio = contour.empty() ? 1.0 : contour[start / kControlStep];
        osc.AddTo(out.data() + start, std::min(kControlStep, out.size() - start),
                  std::min(hz * ratio / kRate, 0.5));
    }
}

void ApplyFilter(std::vector<float>& out, Range cutoff, double q, double seconds, bool keepLows) {
    Filter filter(cutoff, q, seconds);
    filter.Retune(0.0);
    const bool sweeps = cutoff.from != cutoff.to;
    for (size_t i = 0; i < out.size(); ++i) {
        if (sweeps && i % kControlStep == 0) filter.Retune(static_cast<double>(i) / kRate);
        double high = 0.0;
        double low = filter.Process(out[i], high);
        out[i] = static_cast<float>(keepLows ? low : high);
    }
}

// How loud a layer is over time: envelope, velocity and tremolo. The tremolo starts at its
// dip, so a looped swell begins at its quietest.
double Loudness(const Layer& layer, const Envelope& envelope, double velocity, double t) {
    double amp = envelope.Level(t) * velocity;
    if (layer.tremolo.to > 0.0)
        amp *= 1.0 - layer.tremolo.to * (0.5 + 0.5 * SineOfCycles(layer.tremolo.from * t + 0.25));
    return amp;
}

// Loudness is recomputed at each control block and ramped linearly within it.
void ApplyEnvelope(std::vector<float>& out, const Layer& layer, const Strike& strike) {
    const Envelope envelope(layer, strike.gateSeconds);
    double amp = Loudness(layer, envelope, strike.velocity, 0.0);
    for (size_t start = 0; start < out.size(); start += kControlStep) {
        const size_t end = std::min(start + kControlStep, out.size());
        const double next = Loudness(layer, envelope, strike.velocity, static_cast<double>(end) / kRate);
        const double slope = (next - amp) / static_cast<double>(end - start);
        for (size_t i = start; i < end; ++i, amp += slope)
            out[i] = static_cast<float>(out[i] * amp);
        amp = next;
    }
}

// Saturation after the envelope squeezes the loud moments, which gives hits their punch.
void ApplyDriveAndGain(std::vector<float>& out, const Layer& layer) {
    if (layer.drive <= 0.0) {
        for (float& x : out)
            x = static_cast<float>(x * layer.gain);
        return;
    }
    const double drive = 1.0 + layer.drive;
    const double norm = layer.gain / std::tanh(drive);
    for (float& x : out)
        x = static_cast<float>(std::tanh(drive * x) * norm);
}

// One layer played once, in mono; the caller places it in time and space. Noise is seeded by
// the layer's line, so a recipe always renders the same and each drum hit sounds alike.
std::vector<float> RenderLayer(const Layer& layer, const Strike& strike) {
    // Sweeps span the layer's full length, even where its end is silent.
    const double seconds = strike.gateSeconds + layer.release;
    std::vector<float> out(FrameAt(AudibleSeconds(layer, strike.gateSeconds)), 0.0f);
    const std::vector<double> contour = PitchContour(layer, out.size(), seconds);
    uint32_t seed = 2654435761u * static_cast<uint32_t>(layer.line + 1);
    for (const std::optional<double>& pitch : strike.pitches)
        AddOscillator(out, layer, StartFrequency(layer, pitch), contour, seed++);
    if (layer.lowpass) ApplyFilter(out, *layer.lowpass, layer.q, seconds, true);
    if (layer.highpass) ApplyFilter(out, *layer.highpass, layer.q, seconds, false);
    ApplyEnvelope(out, layer, strike);
    ApplyDriveAndGain(out, layer);
    return out;
}

// Interleaved stereo in floats. Sound that runs past the end wraps round to the start: in a
// loop that is where it is heard when the loop repeats, and an effect's bus is sized to hold
// all of its voices.
struct Bus {
    std::vector<float> samples;

    explicit Bus(size_t frames) : samples(2 * std::max<size_t>(frames, 1), 0.0f) {}

    size_t Frames() const { return samples.size() / 2; }

    void Add(const std::vector<float>& mono, size_t startFrame, double pan) {
        const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        const float left = static_cast<float>(std::cos(angle));
        const float right = static_cast<float>(std::sin(angle));
        const size_t frames = Frames();
        size_t frame = startFrame % frames;
        for (size_t done = 0; done < mono.size(); frame = 0) {
            const size_t count = std::min(mono.size() - done, frames - frame);
            float* out = &samples[2 * frame];
            const float* in = &mono[done];
            for (size_t i = 0; i < count; ++i) {
                out[2 * i] += in[i] * left;
                out[2 * i + 1] += in[i] * right;
            }
            done += count;
        }
    }
};

Bus RenderEffect(const Recipe& recipe) {
    size_t frames = 0;
    for (const Layer& voice : recipe.voices)
        frames =
            std::max(frames, FrameAt(voice.at + voice.attack + voice.decay + voice.hold + voice.release));
    Bus bus(recipe.loopSeconds ? FrameAt(*recipe.loopSeconds) : frames);
    for (const Layer& voice : recipe.voices) {
        Strike strike{{std::nullopt}, voice.attack + voice.decay + voice.hold, 1.0};
        bus.Add(RenderLayer(voice, strike), FrameAt(voice.at), voice.pan);
    }
    return bus;
}

// Ping-pong echo run round the loop twice, so the repeats of the loop's end sound over its start.
void ApplyEcho(Bus& bus, const Echo& echo, double beatSeconds) {
    const size_t frames = bus.Frames();
    const size_t delay = std::clamp<size_t>(FrameAt(echo.delayBeats * beatSeconds), 1, frames);
    std::vector<float> wet(bus.samples.size(), 0.0f);
    const auto fb = static_cast<float>(echo.feedback);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            size_t from = 2 * ((i + frames - delay) % frames);
            wet[2 * i] = bus.samples[from + 1] + fb * wet[from + 1];
            wet[2 * i + 1] = bus.samples[from] + fb * wet[from];
        }
    }
    const auto mix = static_cast<float>(echo.mix);
    for (size_t i = 0; i < bus.samples.size(); ++i)
        bus.samples[i] += mix * wet[i];
}

// Music repeats the same notes many times (every drum hit, most bass notes), so each distinct
// strike of a layer is rendered once and reused.
class StrikeCache {
  public:
    const std::vector<float>& Get(const Layer& layer, const Strike& strike) {
        auto key = std::make_pair(&layer, strike);
        auto it = rendered_.find(key);
        if (it == rendered_.end()) it = rendered_.emplace(key, RenderLayer(layer, strike)).first;
        return it->second;
    }

  private:
    std::map<std::pair<const Layer*, Strike>, std::vector<float>> rendered_;
};

void PlayTrack(Bus& bus, const Track& track, const Instrument& instrument, double loopBeats,
               double beatSeconds, StrikeCache& cache) {
    const int repeats = static_cast<int>(std::lround(loopBeats / track.beats));
    for (int r = 0; r < repeats; ++r) {
        for (const NoteEvent& note : track.notes) {
            const double startSeconds = (note.startBeat + r * track.beats) * beatSeconds;
            for (const Layer& layer : instrument.layers) {
                Strike strike{note.pitches, note.beats * beatSeconds * layer.gate, note.velocity};
                bus.Add(cache.Get(layer, strike), FrameAt(startSeconds + layer.at), layer.pan);
            }
        }
    }
}

Bus RenderMusic(const Recipe& recipe) {
    const double beatSeconds = 60.0 / *recipe.tempo;
    const size_t frames = FrameAt(*recipe.beats * beatSeconds);
    Bus master(frames);
    StrikeCache cache;
    for (const Track& track : recipe.tracks) {
        const Instrument& instrument = recipe.instruments.find(track.instrument)->second;
        if (!instrument.echo) {
            PlayTrack(master, track, instrument, *recipe.beats, beatSeconds, cache);
            continue;
        }
        Bus bus(frames);
        PlayTrack(bus, track, instrument, *recipe.beats, beatSeconds, cache);
        ApplyEcho(bus, *instrument.echo, beatSeconds);
        for (size_t i = 0; i < master.samples.size(); ++i)
            master.samples[i] += bus.samples[i];
    }
    return master;
}

std::vector<int16_t> ToPcm(const Bus& bus, double gain) {
    std::vector<int16_t> pcm(bus.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        double v = std::clamp(bus.samples[i] * gain, -1.0, 1.0);
        pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0));
    }
    return pcm;
}

}  // namespace

std::vector<int16_t> SoundSynth::Render(std::string_view recipeText, std::string_view nameForErrors) {
    Recipe recipe = ParseRecipe(recipeText, nameForErrors);
    Bus bus = recipe.kind == Kind::Music ? RenderMusic(recipe) : RenderEffect(recipe);
    return ToPcm(bus, recipe.gain);
}

}  // namespace rt
