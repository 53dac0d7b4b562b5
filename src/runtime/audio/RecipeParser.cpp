/*
 * Reads the text of a sound recipe into a Recipe that is either an effect made of voices or music
 * made of instruments and tracks. Parse strips comments and hands each line to ParseLine, whose
 * first word picks the directive; small value parsers turn the other words into checked numbers,
 * pitches and ranges. Track bodies have their own tokenizer and a recursive reader that unrolls
 * repeated groups. Rules that span lines wait until the end, since a track may come before its
 * instrument or tempo. A Context carries the current line along for messages, and the first error
 * throws, so no partial recipe gets out.
 */
#include "runtime/audio/RecipeParser.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace rt::synth {
namespace {

// Checked against beats and tempo together, as neither limits the length alone.
constexpr double kLongestMusicSeconds = 600.0;

// Where the parser is, for error messages. Parse moves the line on before reading it; checks made
// after the last line name an earlier one through FailAt. Both methods throw, and callers rely on
// that: ParseWave and ParseEcho dereference a lookup right after the Fail that guards it.
struct Context {
    std::string_view name;
    int line = 0;

    [[noreturn]] void Fail(const std::string& message) const { FailAt(line, message); }

    [[noreturn]] void FailAt(int atLine, const std::string& message) const {
        throw std::runtime_error("sound recipe '" + std::string(name) + "' line " + std::to_string(atLine) +
                                 ": " + message);
    }
};

// Built piece by piece: GCC 12 warns falsely about "'" + text + "'".
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// The %g format drops trailing zeros, so a limit reads 0.01 or 600 in a message.
std::string Number(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value);
    return text.data();
}

// The words are views into the text, so they last only as long as it does.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        // The cast matters: isspace is undefined for the negative values a plain char can have.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        // Trailing spaces leave i equal to start, and that empty word is dropped.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The whole text must be one number: from_chars stops at the first character it cannot use, so 3x
// leaves ptr short of the end. It does read inf and nan, hence the finite check; a nan would also
// slip through the callers' range checks, as its comparisons are false.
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

// Used where zero or less would break later arithmetic: the sweep time is a divisor, and pitches
// and cutoffs go into ratios and logarithms.
double ParsePositive(std::string_view text, const Context& ctx) {
    double value = ParseNumber(text, ctx);
    if (value <= 0.0) ctx.Fail(Quoted(text) + " must be above 0");
    return value;
}

// Decibels become an amplitude factor: 0 gives 1, -20 gives 0.1 and 20 gives 10.
double ParseDecibels(std::string_view text, const Context& ctx) {
    return std::pow(10.0, ParseNumber(text, ctx) / 20.0);
}

// Note names are scientific pitch: C4 is middle C, A4 is 440 Hz; '#' raises, 'b' lowers.
std::optional<double> NoteFrequency(std::string_view text) {
    // Octaves start at C, so A and B sit at the top of theirs, 9 and 11 semitones up.
    static constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A..G
    // The length check also makes text[1] readable below.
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
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the reference. Bb2 gives 36 + 10 = 46, which is 23
    // semitones below it, about 116.5 Hz. An accidental may cross the octave: Cb4 gives 59, the
    // same as B3.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// A leading letter settles that a note is meant, so a misspelt one is reported as a note and not
// as a bad number.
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

// Both parts are required. The rate goes into the range's from and the depth into its to, which is
// how PitchContour and Loudness read them. A depth of 0 is allowed and leaves the sound
// unmodulated.
Range ParseModulation(std::string_view text, double maxDepth, const Context& ctx) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) ctx.Fail(Quoted(text) + " must be rate:depth");
    return {ParsePositive(text.substr(0, colon), ctx),
            ParseInRange(text.substr(colon + 1), 0.0, maxDepth, ctx)};
}

Wave ParseWave(std::string_view text, const Context& ctx) {
    // A constant table, nothing to tear down at exit while a sound may still be rendering.
    static constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves = {{{"sine", Wave::Sine},
                                                                                 {"square", Wave::Square},
                                                                                 {"saw", Wave::Saw},
                                                                                 {"triangle", Wave::Triangle},
                                                                                 {"noise", Wave::Noise}}};
    const auto it = std::ranges::find(kWaves, text, &std::pair<std::string_view, Wave>::first);
    if (it == kWaves.end())
        ctx.Fail("unknown wave " + Quoted(text) + " (sine, square, saw, triangle or noise)");
    return it->second;
}

// A key given twice keeps its last value. The depth limits protect the renderer: at 1200 cents the
// vibrato's ratio swings between 0 and 2, and a deeper one would turn the frequency negative; a
// tremolo above 1 would do the same to the loudness. The hold and gate keys are tied to one kind,
// so in the other they fall through to the unknown-setting error.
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

// Settings apply in the order written, and the checks that need two of them come after the loop,
// so freq= and to= may stand in either order.
Layer ParseLayer(std::string_view wave, const std::vector<std::string_view>& settings, Kind kind,
                 const Context& ctx) {
    Layer layer;
    layer.line = ctx.line;
    layer.wave = ParseWave(wave, ctx);
    for (std::string_view setting : settings) {
        size_t eq = setting.find('=');
        // An empty key or an empty value is refused too, so both halves below have text.
        if (eq == std::string_view::npos || eq == 0 || eq + 1 == setting.size())
            ctx.Fail("expected key=value, found " + Quoted(setting));
        ApplyLayerSetting(layer, setting.substr(0, eq), setting.substr(eq + 1), kind, ctx);
    }
    // PitchContour divides the sweep's end by freq and dereferences both, so a played note cannot
    // stand in for it.
    if (layer.to && !layer.freq) ctx.Fail("to= needs freq= (use bend= to sweep a played note)");
    // An effect has no notes to take a pitch from, and StartFrequency would fall back to 0 Hz.
    // Only for noise is that useful, as a step of 0 makes it white.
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
        // An opening bracket is a token by itself; a closing one takes along what follows, up to a
        // space or bracket, so its count stays with it. The example above gives [ then C4/0.5 then
        // E4 then ]*2. Bar lines are not cut from a note they touch, so C4| stays one token and
        // fails as a note.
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

// The reading position shared by the nested groups of one track line: inner calls of ParseSequence
// move the same position and note length, so a length set inside a group still holds after it. The
// tokens and the context are held by reference and must outlive the cursor.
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
    // A rest has a length but no pitches, and like a note it can set the length for what follows,
    // as in -/2.
    if (token == "-") return note;
    while (true) {
        // Without a + the position is npos, and substr then takes all that is left. An empty part,
        // as in C4++E4, ends in the error.
        size_t plus = token.find('+');
        std::string_view part = token.substr(0, plus);
        // A hit adds an entry without a frequency, which leaves the pitch to the layer's own
        // freq=.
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

// The shortest closer has three characters, as in ]*1. The count is checked as a double before the
// cast, so 0, 2.5 or a value too large for an int does not reach it.
int ParseRepeatCount(std::string_view closer, const Context& ctx) {
    if (closer.size() < 3 || closer[1] != '*') ctx.Fail("a group ends with ]*count, found " + Quoted(closer));
    double count = ParseNumber(closer.substr(2), ctx);
    // Beyond this a loop could never hold the group: the count would only overflow.
    constexpr double kMostRepeats = 10000;
    if (count < 1 || count != std::floor(count) || count > kMostRepeats)
        ctx.Fail(Quoted(closer) + " needs a whole count from 1 to 10000");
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
            // The closer is put back because the caller reads the count from it.
            --cursor.next;
            return length;
        }
        if (token == "[") {
            // The group is parsed once and then copied, so a length set late in it does not reach
            // its first notes on the next pass. Coming in with a length of 1, [C4 E4/0.5]*2 has a
            // group length of 1.5, puts notes at 0, 1, 1.5 and 2.5, and lasts 3 beats.
            std::vector<NoteEvent> group;
            double groupLength = ParseSequence(cursor, group, true);
            if (cursor.next >= cursor.tokens.size()) cursor.ctx.Fail("'[' without ']*count'");
            int count = ParseRepeatCount(cursor.tokens[cursor.next++], cursor.ctx);
            for (int r = 0; r < count; ++r) {
                // Taken by value, since each pass shifts its own copy; an enclosing group shifts
                // the notes again by its own offset.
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
        // A rest has already moved the length on and needs no event.
        if (!note.pitches.empty()) out.push_back(std::move(note));
    }
    if (inGroup) cursor.ctx.Fail("'[' without ']*count'");
    return length;
}

// Lines for the same instrument play one after another: a new line starts at the beats gathered so
// far, so 4 beats and then 4 more make a track of 8. The note length starts at 1 again on each
// line. The track keeps the number of its first line for errors.
void AppendTrack(Recipe& recipe, std::string_view instrument, std::string_view body, const Context& ctx) {
    auto it = std::find_if(recipe.tracks.begin(), recipe.tracks.end(),
                           [&](const Track& t) { return t.instrument == instrument; });
    if (it == recipe.tracks.end()) {
        recipe.tracks.push_back(Track{ctx.line, std::string(instrument), 0.0, {}});
        // Adding a track may move the others in memory, so the iterator is taken afresh.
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

// The first directive that fits only one kind fixes the kind of the recipe, and its line is kept
// for the clash message and the final checks. A gain line does not come through here, as both
// kinds take it.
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

// The echo is built apart and stored once complete, so a second echo line replaces the first as a
// whole. The instrument must already be defined above this line, whereas a track's instrument is
// looked up only at the end.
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

// A blank line, or one that held only a comment, changes nothing. Repeated gain, loop, tempo and
// beats lines overwrite the earlier value, while voice, instrument and track lines add to what is
// there.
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
        // Finds the instrument or makes an empty one. Further lines with the same name stack
        // layers on it, and the first line's number is kept for errors.
        Instrument& instrument = recipe.instruments[std::string(words[1])];
        if (instrument.layers.empty()) instrument.line = ctx.line;
        instrument.layers.push_back(ParseLayer(words[2], {words.begin() + 3, words.end()}, Kind::Music, ctx));
    } else if (directive == "echo") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        ParseEcho(recipe, words, ctx);
    } else if (directive == "track") {
        DecideKind(recipe, Kind::Music, directive, ctx);
        // The name and body are cut from the text rather than from the words, since the name may
        // touch its colon. The directive is the first word, so the first match is the directive
        // itself, even if the instrument's name contains track.
        size_t nameStart = text.find("track") + 5;
        size_t colon = text.find(':', nameStart);
        if (colon == std::string_view::npos) ctx.Fail("a track line reads 'track <instrument>: <notes>'");
        std::vector<std::string_view> name = SplitWords(text.substr(nameStart, colon - nameStart));
        // Splitting also trims, so the colon may touch the name or stand apart; a missing name or
        // two names fail.
        if (name.size() != 1) ctx.Fail("a track line reads 'track <instrument>: <notes>'");
        AppendTrack(recipe, name[0], text.substr(colon + 1), ctx);
    } else {
        ctx.Fail("unknown directive " + Quoted(directive));
    }
}

// Runs after the last line, when the order of directives no longer matters. Tempo and beats are
// checked first because the later checks dereference them.
void CheckMusic(const Recipe& recipe, const Context& ctx) {
    if (!recipe.tempo) ctx.FailAt(recipe.kindLine, "music needs a 'tempo' line");
    if (!recipe.beats) ctx.FailAt(recipe.kindLine, "music needs a 'beats' line (the loop length)");
    if (recipe.tracks.empty()) ctx.FailAt(recipe.kindLine, "music needs at least one track");
    // 64 beats at a tempo of 120 last 32 seconds; a loop of exactly the limit passes.
    if (*recipe.beats * 60.0 / *recipe.tempo > kLongestMusicSeconds)
        ctx.FailAt(recipe.kindLine,
                   "the loop lasts longer than " + Number(kLongestMusicSeconds) + " seconds");
    for (const Track& track : recipe.tracks) {
        auto it = recipe.instruments.find(track.instrument);
        if (it == recipe.instruments.end())
            ctx.FailAt(track.line, "track for unknown instrument " + Quoted(track.instrument));
        // A track must fit the loop a whole number of times: in 16 beats a track of 4 fits 4
        // times, while one of 6 gives 2.67 and fails. The tolerance takes up rounding in summed
        // fractions such as thirds, and the last test refuses a track so long that the quotient is
        // nearly 0. An empty track is caught by the first test, before its quotient is looked at.
        double repeats = *recipe.beats / track.beats;
        if (track.beats <= 0.0 || std::abs(repeats - std::round(repeats)) > 1e-6 || std::round(repeats) < 1.0)
            ctx.FailAt(track.line, "track " + Quoted(track.instrument) + " lasts " + Number(track.beats) +
                                       " beats, which does not divide the loop of " + Number(*recipe.beats));
        bool hasHit = std::any_of(track.notes.begin(), track.notes.end(), [](const NoteEvent& n) {
            return std::any_of(n.pitches.begin(), n.pitches.end(), [](auto& p) { return !p; });
        });
        // A hit brings no pitch, so a tone layer without freq= would sit at 0 Hz. Layers are
        // tested only if the track has a hit, as played notes supply the pitch otherwise.
        for (const Layer& layer : it->second.layers) {
            if (hasHit && !layer.freq && layer.wave != Wave::Noise)
                ctx.FailAt(layer.line,
                           "instrument " + Quoted(track.instrument) + " plays x, so this layer needs freq=");
        }
    }
    // The reverse check: an instrument that no track plays is an error, not a silent leftover.
    for (const auto& [name, instrument] : recipe.instruments) {
        bool played =
            std::any_of(recipe.tracks.begin(), recipe.tracks.end(),
                        [&instrumentName = name](const Track& t) { return t.instrument == instrumentName; });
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

}  // namespace

Recipe RecipeParser::Parse(std::string_view text, std::string_view name) {
    Recipe recipe;
    Context ctx{name, 0};
    size_t start = 0;
    // The <= lets an empty text count as one empty line and also visits the empty line after a
    // final newline; start then passes the end and the loop stops. Blank lines are counted too, so
    // the numbers in messages match the text.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++ctx.line;
        std::string_view line = text.substr(start, end - start);
        ParseLine(recipe, StripComment(line), ctx);
        start = end + 1;
    }
    // A recipe with nothing but gain lines or comments ends here, with no better line to point at
    // than the first.
    if (recipe.kind == Kind::Undecided) ctx.FailAt(1, "no voice, instrument or track: nothing to play");
    if (recipe.kind == Kind::Music) CheckMusic(recipe, ctx);
    // A loop line alone makes the recipe an effect without giving it anything to play.
    if (recipe.kind == Kind::Effect && recipe.voices.empty())
        ctx.FailAt(recipe.kindLine, "an effect needs a voice");
    return recipe;
}

}  // namespace rt::synth
