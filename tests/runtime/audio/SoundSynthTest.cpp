/*
 * Turns small text recipes into 16-bit samples with SoundSynth and judges them by measurement
 * instead of stored audio. A rendered buffer interleaves its channels: Channel picks one out, then
 * RisingCrossings estimates its pitch and Rms its loudness over a window in seconds, which FrameOf
 * converts to frames. Malformed recipes are checked through the text of the error thrown. The last
 * tests read the recipe files in the asset folder, hold them to limits on peak, loudness and
 * length, and check that held loops join without a step.
 */
#include "TestFiles.hpp"
#include "runtime/audio/SoundSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using rt::SoundSynth;
using Pcm = std::vector<int16_t>;

constexpr size_t kRate = SoundSynth::SampleRate;

// Rounds to the nearest frame, because a product such as 0.4 times the rate may land a hair below
// a whole number. Truncating would then lose a frame, and the exact length checks would fail by
// one.
size_t FrameOf(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

std::vector<int> Channel(const Pcm& pcm, size_t channel) {
    std::vector<int> samples;
    // Stepping by the channel count stays on one side of the interleaved data, so index i of the
    // result is frame i.
    for (size_t i = channel; i < pcm.size(); i += SoundSynth::Channels)
        samples.push_back(pcm[i]);
    return samples;
}

// Rising zero crossings of a channel between two times: one per cycle of a plain wave.
int RisingCrossings(const std::vector<int>& samples, double fromSeconds, double toSeconds) {
    int count = 0;
    // A window that reaches past the recording is cut to what exists, so no caller can read beyond
    // the end.
    size_t end = std::min(samples.size(), FrameOf(toSeconds));
    // Starts one frame late because each step looks back at the sample before it. A wave that
    // begins at zero therefore does not have its first rise counted, which is one reason the pitch
    // checks allow 1.5 cycles.
    for (size_t i = FrameOf(fromSeconds) + 1; i < end; ++i) {
        // Strict on one side and inclusive on the other, so a sample of exactly zero counts once:
        // -5, 0, 5 is one crossing, at the 0.
        if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
    }
    return count;
}

// Root mean square of a channel between two times, as a share of full scale.
double Rms(const std::vector<int>& samples, double fromSeconds, double toSeconds) {
    size_t begin = FrameOf(fromSeconds);
    size_t end = std::min(samples.size(), FrameOf(toSeconds));
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
    // An empty window gives 0, which avoids a division by zero and keeps the unsigned difference
    // from wrapping. For scale, a steady sine at full volume measures about 0.71.
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

// For tests that do not care about the name, which matters to the parse error tests because it
// appears in the message.
Pcm Render(const std::string& recipe) {
    return SoundSynth::Render(recipe, "test_recipe");
}

// ---------------------------------------------------------------------------------------
// Parse errors

struct BadRecipe {
    const char* recipe;
    // Counted from 1, with blank lines and comment lines included.
    int line;
    // A fragment of the expected message, not the whole text, so the wording around it may change
    // freely.
    const char* complaint;
};

class SoundSynthParseError : public testing::TestWithParam<BadRecipe> {};

TEST_P(SoundSynthParseError, NamesTheRecipeAndTheLine) {
    const BadRecipe& bad = GetParam();
    try {
        SoundSynth::Render(bad.recipe, "broken_sound");
        // Reached only when Render accepted the recipe. FAIL records the failure and returns from
        // the test.
        FAIL() << "no error for:\n" << bad.recipe;
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("'broken_sound'"), std::string::npos) << message;
        EXPECT_NE(message.find("line " + std::to_string(bad.line) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.complaint), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundSynthParseError,
    testing::Values(
        BadRecipe{"voice sine freq=440 hold=0.1\nvoice sinus freq=440", 2, "unknown wave 'sinus'"},
        BadRecipe{"# a comment\n\nvoice sine freq=44x0", 3, "'44x0' is not a number"},
        BadRecipe{"voice sine freq=440 colour=red", 1, "unknown setting 'colour'"},
        BadRecipe{"voice sine freq=H4", 1, "'H4' is not a note name"},
        BadRecipe{"voice saw hold=1", 1, "needs freq="},
        BadRecipe{"voice sine freq=440 sustain=2", 1, "'2' is outside 0 to 1"},
        BadRecipe{"voice sine freq=440\nboom 3", 2, "unknown directive 'boom'"},
        BadRecipe{"voice sine freq=440\ngain", 2, "'gain' takes 1 value"},
        BadRecipe{"", 1, "nothing to play"},
        BadRecipe{"tempo 120\nvoice sine freq=440", 2, "belongs to effects"},
        BadRecipe{"tempo 120\nbeats 4\ninstrument a sine hold=1", 3,
                  "unknown setting 'hold' for an instrument"},
        BadRecipe{"tempo 120\nbeats 4\ninstrument a sine\ntrack a: [C4 D4 -", 4, "'[' without ']*count'"},
        BadRecipe{"tempo 120\nbeats 4\ninstrument a sine\ntrack a: C4 Q4", 4, "'Q4' is not a note"},
        BadRecipe{"tempo 120\nbeats 4\ninstrument a sine\ntrack a: C4/3", 4, "does not divide the loop of 4"},
        BadRecipe{"tempo 120\nbeats 4\ninstrument a sine\ntrack b: C4/4", 4, "unknown instrument 'b'"},
        BadRecipe{"tempo 120\nbeats 4\ninstrument kick sine\ntrack kick: x/4", 3, "needs freq="},
        BadRecipe{"tempo 120\nbeats 4\ninstrument a sine\ninstrument b sine\ntrack a: C4/4", 4,
                  "instrument 'b' has no track"}));

// ---------------------------------------------------------------------------------------
// Pitch

struct PitchCase {
    const char* wave;
    const char* freq;
    double hz;
};

class SoundSynthPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SoundSynthPitch, OneSecondHoldsOneCyclePerHertz) {
    const PitchCase& c = GetParam();
    // The trailing comment also checks that a '#' inside a note name is no comment.
    Pcm pcm =
        Render(std::string("voice ") + c.wave + " freq=" + c.freq + " attack=0 hold=1 release=0 # steady");
    // The count is whole while the pitch need not be, and a cycle may be cut at either end. For C5
    // at 523.25 Hz, counts from 522 to 524 pass.
    EXPECT_NEAR(RisingCrossings(Channel(pcm, 0), 0.0, 1.0), c.hz, 1.5);
}

// The expected values are equal temperament around A4 = 440 Hz. C#4 lies 8 semitones lower, 440 *
// 2^(-8/12) = 277.18, and Bb2 lies 23 lower, 116.54. Between them the cases cover plain numbers,
// naturals, a sharp and a flat.
INSTANTIATE_TEST_SUITE_P(Waves, SoundSynthPitch,
                         testing::Values(PitchCase{"sine", "440", 440.0}, PitchCase{"square", "A3", 220.0},
                                         PitchCase{"saw", "C5", 523.25},
                                         PitchCase{"triangle", "1000", 1000.0},
                                         PitchCase{"sine", "C#4", 277.18}, PitchCase{"sine", "Bb2", 116.54}));

TEST(SoundSynthPitch, SweepIsEvenInSemitones) {
    // Two octaves in one second: the frequency doubles every half second. Over a half second
    // in which it doubles from f, a wave completes f * 0.5 / ln 2 cycles.
    std::vector<int> left = Channel(Render("voice sine freq=200 to=800 attack=0 hold=1 release=0"), 0);
    // About 0.721, so the first half should hold 144 cycles and the second 289. A sweep that was
    // even in hertz would run from 200 to 500 Hz in the first half and give 175, far outside the
    // tolerance.
    const double cyclesPerHertz = 0.5 / std::log(2.0);
    EXPECT_NEAR(RisingCrossings(left, 0.0, 0.5), 200 * cyclesPerHertz, 1.5);
    EXPECT_NEAR(RisingCrossings(left, 0.5, 1.0), 400 * cyclesPerHertz, 1.5);
}

TEST(SoundSynthPitch, VibratoKeepsTheAveragePitch) {
    // A wide vibrato: swinging evenly in semitones instead would raise the average by 3%.
    std::vector<int> left = Channel(Render("voice sine freq=300 attack=0 hold=1 release=0 vibrato=5:600"), 0);
    // A rise of 3% would add 9 cycles to the 300, six times what the tolerance lets through.
    EXPECT_NEAR(RisingCrossings(left, 0.0, 1.0), 300, 1.5);
}

TEST(SoundSynthPitch, TracksPlayTheirNotesOnTheBeat) {
    // At 60 bpm a beat lasts a second: A4 for the first, A5 for the second.
    Pcm pcm = Render("tempo 60\nbeats 2\ninstrument tone sine attack=0 release=0\ntrack tone: A4/1 A5/1");
    std::vector<int> left = Channel(pcm, 0);
    // With attack and release at 0, neither note sounds into the other's second, so each window
    // holds a single pitch.
    EXPECT_NEAR(RisingCrossings(left, 0.0, 1.0), 440, 1.5);
    EXPECT_NEAR(RisingCrossings(left, 1.0, 2.0), 880, 1.5);
}

// ---------------------------------------------------------------------------------------
// Length and envelope

struct LengthCase {
    const char* recipe;
    double seconds;
};

class SoundSynthLength : public testing::TestWithParam<LengthCase> {};

TEST_P(SoundSynthLength, GivesTheSampleCount) {
    const LengthCase& c = GetParam();
    // The buffer size counts the samples of every channel, while FrameCount below counts one per
    // frame, hence the factor here and not there.
    EXPECT_EQ(Render(c.recipe).size(), SoundSynth::Channels * FrameOf(c.seconds)) << c.recipe;
    EXPECT_EQ(SoundSynth::FrameCount(c.recipe, "test"), FrameOf(c.seconds)) << "known before rendering";
}

// The sums behind the less obvious cases: the noise voice ends at 0.25 + 0 + 0.5 + 0.1 = 0.85 s.
// Eight beats at 120 bpm take 8 * 0.5 = 4 s, and the 3 s release does not lengthen them. The notes
// after C4/2 give no length and carry on with 2 beats, so the four fill the 8.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundSynthLength,
    testing::Values(
        // attack + decay + hold + release
        LengthCase{"voice sine freq=440 attack=0.01 decay=0.09 sustain=0.5 hold=0.2 release=0.1", 0.4},
        // a voice that has faded out still lasts its whole envelope
        LengthCase{"voice sine freq=440 attack=0.01 decay=0.09 sustain=0 hold=0.2 release=0.1", 0.4},
        // the latest-ending voice sets the length
        LengthCase{
            "voice sine freq=440 hold=0.1 release=0\nvoice noise at=0.25 attack=0 hold=0.5 release=0.1",
            0.85},
        // a loop is exactly its period, however long its voices
        LengthCase{"loop 0.5\nvoice sine freq=440 hold=2", 0.5},
        // music lasts its beats at its tempo
        LengthCase{"tempo 120\nbeats 8\ninstrument a sine release=3\ntrack a: C4/2 E4 G4 C5", 4.0}));

TEST(SoundSynthEnvelope, RisesHoldsAndFadesOut) {
    std::vector<int> left =
        Channel(Render("voice sine freq=1000 attack=0.1 decay=0.1 sustain=0.5 hold=0.2 release=0.1"), 0);
    // The loudest moment, where the attack ends at 0.1 s. Later levels are compared as a share of
    // this one, which cancels the voice's overall volume. At 1000 Hz the 10 ms window holds ten
    // whole cycles, so the wave's phase hardly affects the result.
    const double full = Rms(left, 0.095, 0.105);
    // The sustain runs from 0.2 s, after attack and decay, to 0.4 s. The window stays clear of
    // both ends.
    const double sustained = Rms(left, 0.25, 0.35);
    EXPECT_NEAR(Rms(left, 0.045, 0.055) / full, 0.5, 0.05);  // halfway up the linear attack
    EXPECT_NEAR(sustained / full, 0.5, 0.05);
    // The release starts at 0.4 s and lasts 0.1 s. A straight fade would still have 30 to 40% left
    // in this window, so the limit of 20% also asks for a curve that drops quickly at first.
    EXPECT_LT(Rms(left, 0.46, 0.47), sustained * 0.2);  // well into the release
    // The voice must end next to silence, within 50 steps of 32768, or its end would be heard as a
    // click.
    EXPECT_LT(std::abs(left.back()), 50);
}

TEST(SoundSynthEnvelope, NoteLengthSetsTheGateAndTheReleaseFollows) {
    // 120 bpm: the half-beat note is held 0.25 s, then releases over 0.2 s; the rest is silence.
    std::vector<int> left = Channel(
        Render("tempo 120\nbeats 2\ninstrument a sine attack=0 release=0.2\ntrack a: A4/0.5 -/1.5"), 0);
    EXPECT_GT(Rms(left, 0.2, 0.25), 0.3);
    EXPECT_LT(Rms(left, 0.26, 0.44), Rms(left, 0.2, 0.25));
    // The release is over at 0.25 + 0.2 = 0.45 s. Comparing with exactly 0 is sound here, because
    // the result is 0 only if every sample in the window is 0.
    EXPECT_EQ(Rms(left, 0.46, 1.0), 0.0);
}

TEST(SoundSynthMusic, LoopWrapsTheLastReleaseOntoTheStart) {
    // The note ends with the loop; its release is heard where the loop begins again.
    std::vector<int> left =
        Channel(Render("tempo 60\nbeats 2\ninstrument a sine attack=0 release=0.5\ntrack a: -/1 A4/1"), 0);
    // The note sounds from 1 s to 2 s, the end of the loop, so its release from 2 to 2.5 s lands
    // on 0 to 0.5 s, where the track itself has a rest.
    EXPECT_GT(Rms(left, 0.0, 0.1), 0.05);
    // After the wrapped release has died away at 0.5 s and before the note begins at 1 s, nothing
    // may sound.
    EXPECT_EQ(Rms(left, 0.6, 0.9), 0.0);
}

TEST(SoundSynthMusic, RepeatGroupsEqualTheirWrittenOutNotes) {
    const std::string head = "tempo 100\nbeats 8\ninstrument a triangle decay=0.2 sustain=0.3 release=0.1\n";
    // Both forms last 8 beats: four half-beat steps and a two-beat chord make 4, played twice.
    // Comparing whole buffers means a repeat may not shift or alter even one sample. It also
    // checks that a length given inside a group carries on to the next note there.
    EXPECT_EQ(Render(head + "track a: [[A4/0.5 -]*2 | C5+E5/2@0.5]*2"),
              Render(head + "track a: A4/0.5 - A4 - | C5+E5/2@0.5 | A4/0.5 - A4 - | C5+E5/2@0.5"));
}

TEST(SoundSynthMusic, EchoRepeatsOnTheOtherSideAndComesBack) {
    // A left-only blip at beat 0; a ping-pong echo of one beat answers on the right, then left.
    Pcm pcm = Render(
        "tempo 60\nbeats 4\ninstrument blip sine freq=800 attack=0.001 decay=0.1 sustain=0 pan=-1\n"
        "echo blip delay=1 feedback=0.5 mix=1\ntrack blip: x/4");
    std::vector<int> left = Channel(pcm, 0);
    std::vector<int> right = Channel(pcm, 1);
    // A pan of -1 leaves nothing on the right, so whatever is heard there later must come from the
    // echo.
    EXPECT_EQ(Rms(right, 0.0, 0.5), 0.0);
    EXPECT_GT(Rms(right, 1.0, 1.1), 0.01);
    // The loop is four delays long, an even number, so even an echo that wraps round keeps its
    // side: odd beats on the right, even beats on the left.
    EXPECT_EQ(Rms(left, 1.0, 1.1), 0.0);
    EXPECT_GT(Rms(left, 2.0, 2.1), 0.01);
}

// ---------------------------------------------------------------------------------------
// Placement, filters, noise

TEST(SoundSynthVoice, PanPlacesTheVoiceBetweenTheSpeakers) {
    Pcm hardLeft = Render("voice sine freq=440 hold=0.2 pan=-1");
    EXPECT_GT(Rms(Channel(hardLeft, 0), 0.0, 0.2), 0.1);
    EXPECT_EQ(Rms(Channel(hardLeft, 1), 0.0, 0.2), 0.0);
    Pcm centre = Render("voice sine freq=440 hold=0.2");
    // Without a pan setting the voice sits in the centre, so both sides must be equally loud.
    EXPECT_NEAR(Rms(Channel(centre, 0), 0.0, 0.2), Rms(Channel(centre, 1), 0.0, 0.2), 1e-4);
}

struct FilterCase {
    const char* tone;
    const char* filter;
};

class SoundSynthFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(SoundSynthFilter, CutsToneFarBeyondTheCutoff) {
    const FilterCase& c = GetParam();
    // With no attack the tone is at full level from the start. Measuring from 0.1 s on leaves out
    // the onset, where the filter is still settling.
    const std::string voice = std::string("voice sine freq=") + c.tone + " attack=0 hold=0.5";
    double open = Rms(Channel(Render(voice), 0), 0.1, 0.5);
    double filtered = Rms(Channel(Render(voice + " " + c.filter), 0), 0.1, 0.5);
    // A simple one-pole filter still passes about 10% at ten times its cutoff, so the limit of 5%
    // requires a steeper slope.
    EXPECT_LT(filtered, open * 0.05) << c.filter;  // a decade past the cutoff: below -26 dB
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundSynthFilter,
                         testing::Values(FilterCase{"5000", "lowpass=500"},
                                         FilterCase{"200", "highpass=2000"}));

TEST(SoundSynthFilter, SweepMovesTheCutoffOverTheVoice) {
    // The cutoff glides from far above the tone to far below it.
    std::vector<int> left =
        Channel(Render("voice sine freq=3000 attack=0 hold=0.5 release=0 lowpass=20000:300"), 0);
    // By the last 50 ms the cutoff is nearing 300 Hz, a tenth of the tone, while in the first 50
    // ms it is still well above 3000 Hz.
    EXPECT_LT(Rms(left, 0.45, 0.5), Rms(left, 0.0, 0.05) * 0.05);
}

TEST(SoundSynthVoice, NoiseRendersTheSameEveryTime) {
    const char* recipe = "voice noise attack=0 hold=0.3 lowpass=3000\nvoice noise freq=900 hold=0.3";
    Pcm first = Render(recipe);
    // Rules out silence first, since two silent renders would also compare equal.
    EXPECT_GT(Rms(Channel(first, 0), 0.0, 0.3), 0.01);
    // The noise must start from the same state on every call. A generator that carried its state
    // over from the first render would fail here.
    EXPECT_EQ(first, Render(recipe));
}

// ---------------------------------------------------------------------------------------
// The shipped recipes

TEST(SoundSynthAssets, EverySoundTheGameNeedsIsShipped) {
    // The check goes one way: a needed name must be in the folder, but further files there are no
    // failure. A sound added to the game has to be added here to be covered.
    const std::set<std::string> needed = {"booster_use.sfx",     "buff_pickup.sfx",
                                          "button_click.sfx",    "coin_collect.sfx",
                                          "countdown_go.sfx",    "countdown_tick.sfx",
                                          "crash.sfx",           "denied.sfx",
                                          "emp_blast.sfx",       "hit.sfx",
                                          "hyperjump.sfx",       "jelly_burst.sfx",
                                          "jelly_cling.sfx",     "jelly_lock.sfx",
                                          "laser_gate_hum.sfx",  "laser_hit.sfx",
                                          "low_fuel.sfx",        "magnet_on.sfx",
                                          "meteor_break.sfx",    "purchase.sfx",
                                          "refuel.sfx",          "rope_whoosh.sfx",
                                          "satellite_break.sfx", "shard.sfx",
                                          "shield_break.sfx",    "shield_hit.sfx",
                                          "shield_up.sfx",       "special_meteor_break.sfx",
                                          "ufo_break.sfx",       "ufo_hum.sfx",
                                          "ufo_shot.sfx",        "menu_music.music",
                                          "run_music.music"};
    std::set<std::string> shipped;
    // The asset macro must expand to a quoted string, as it is joined to the folder name at
    // compile time. A missing folder makes the iterator throw, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(SKORRWIND_ASSET_DIR "/sounds"))
        shipped.insert(entry.path().filename().string());
    for (const std::string& name : needed)
        EXPECT_TRUE(shipped.count(name)) << name;
}

TEST(SoundSynthAssets, EveryRecipeRendersAudibleAndBelowClipping) {
    // About 0.891, so the highest peak that passes is 29204 of 32768.
    const double ceiling = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
    int recipes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SKORRWIND_ASSET_DIR "/sounds")) {
        const std::filesystem::path& path = entry.path();
        const bool music = path.extension() == ".music";
        // Anything that is not a recipe is passed over and does not add to the count checked at
        // the end.
        if (!music && path.extension() != ".sfx") continue;
        ++recipes;
        const std::string name = path.stem().string();
        Pcm pcm;
        // Stops the whole test at the first recipe that does not parse, since the checks below
        // need its samples.
        ASSERT_NO_THROW(pcm = SoundSynth::Render(FileText(path), name)) << name;
        EXPECT_EQ(SoundSynth::FrameCount(FileText(path), name) * SoundSynth::Channels, pcm.size()) << name;
        int peak = 0;
        for (int16_t sample : pcm)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        const double seconds = static_cast<double>(pcm.size()) / SoundSynth::Channels / kRate;
        EXPECT_LT(peak / 32768.0, ceiling) << name;
        // The louder side decides, so a sound panned entirely to one side still counts as audible.
        EXPECT_GT(std::max(Rms(Channel(pcm, 0), 0.0, seconds), Rms(Channel(pcm, 1), 0.0, seconds)), 0.005)
            << name;
        if (music) {
            EXPECT_GE(seconds, 20.0) << name;
            EXPECT_LE(seconds, 40.0) << name;
        } else {
            EXPECT_LE(seconds, 4.0) << name;
        }
    }
    // Without this, an empty folder would pass because the loop had nothing to check.
    EXPECT_GE(recipes, 32);
}

// A recipe of tones held through a one-second loop, rendered for two seconds instead: its second
// second is the loop as it goes on after the first time round.
std::string TwiceAsLong(std::string recipe) {
    // The newline and the space belong to the patterns, so that "loop 10" or "hold=1.5" is left
    // alone. A recipe must therefore write its hold as exactly 1 with another setting after it.
    // The search goes on behind each replacement, so several voices are all lengthened.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"loop 1\n", "loop 2\n"}, {"hold=1 ", "hold=2 "}})
        for (size_t at = recipe.find(from); at != std::string::npos; at = recipe.find(from, at + to.size()))
            recipe.replace(at, from.size(), to);
    return recipe;
}

// Played on repeat, a loop of held tones must begin exactly as it goes on: any difference at the
// start (a filter settling from rest, a fade in the last samples) is heard as a click each time
// round.
TEST(SoundSynthAssets, HeldToneLoopsStartAsTheyGoOn) {
    struct Case {
        std::string name;
        std::string recipe;
    };
    // The tones run at 60, 120 and 330 Hz, whole cycles in one second, so a perfect join is
    // possible. What could spoil it are the parts that change over time: filter, tremolo and
    // vibrato.
    std::vector<Case> cases = {
        {"filtered saw", "loop 1\nvoice saw freq=60 attack=0 hold=1 release=0 lowpass=900 gain=-8\n"},
        {"high-passed square with tremolo",
         "loop 1\nvoice square freq=120 duty=0.3 attack=0 hold=1 release=0 highpass=400 tremolo=10:0.3 "
         "gain=-12\n"},
        {"sine with vibrato",
         "loop 1\nvoice sine freq=330 attack=0 hold=1 release=0 vibrato=6:70 gain=-10\n"},
    };
    for (const char* shipped : {"laser_gate_hum", "ufo_hum"})
        cases.push_back({shipped, FileText(std::filesystem::path(SKORRWIND_ASSET_DIR "/sounds") /
                                           (std::string(shipped) + ".sfx"))});
    for (const Case& k : cases) {
        const Pcm once = SoundSynth::Render(k.recipe, k.name);
        const Pcm twice = SoundSynth::Render(TwiceAsLong(k.recipe), k.name);
        // Fails when a recipe has no line that TwiceAsLong could lengthen, and keeps the index
        // into the longer buffer below within range.
        ASSERT_EQ(twice.size(), 2 * once.size()) << k.name;
        int peak = 0;
        int worst = 0;
        for (size_t i = 0; i < once.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(once[i])));
            worst = std::max(worst, std::abs(once[i] - twice[i + once.size()]));
        }
        // One percent of the peak, plus two steps for rounding in quiet sounds: a peak of 10000
        // allows a difference of 102.
        EXPECT_LE(worst, peak / 100 + 2) << k.name << ": the loop differs from its own continuation";
    }
}

}  // namespace
