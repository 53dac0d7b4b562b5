#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/audio/AudioSystem.hpp"
#include "runtime/audio/OutputLimiter.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// The loudest moment of a run, as the run scene's sounds are authored: the music plays, the weight
// whooshes through a meteor that breaks and pays, the rocket is hit twice, the fuel warning starts
// and the tank runs dry with the crash.
constexpr const char* kRunSounds = R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "run_music", "loop": true, "group": "Music"}]},
    {"name": "Whoosh", "components": [{"type": "AudioSource", "clip": "rope_whoosh", "volume": 0.6}]},
    {"name": "Break", "components": [{"type": "AudioSource", "clip": "meteor_break"}]},
    {"name": "Coin", "components": [{"type": "AudioSource", "clip": "coin_collect"}]},
    {"name": "Hit", "components": [{"type": "AudioSource", "clip": "hit"}]},
    {"name": "LowFuel", "components": [{"type": "AudioSource", "clip": "low_fuel", "loop": true, "volume": 0.7}]},
    {"name": "Shard", "components": [{"type": "AudioSource", "clip": "shard"}]},
    {"name": "Crash", "components": [{"type": "AudioSource", "clip": "crash"}]}]})";

struct Cue {
    int frame;
    const char* source;
};
constexpr Cue kCues[] = {{0, "Music"},  {6, "Whoosh"}, {8, "Break"}, {10, "Hit"},   {10, "LowFuel"},
                         {12, "Shard"}, {14, "Coin"},  {16, "Hit"},  {18, "Crash"}, {19, "Break"}};
constexpr int kFrames = 100;
constexpr const char* kFileVariable = "SKORRWIND_TEST_MIX_FILE";  // 1.6 s of real time: the crash rings out

// Plays the moment in real time through SDL's disk driver, which writes the mix to `file` as the
// audio device would play it, and ends the process: the device is opened once per process.
[[noreturn]] void PlayToFile(const std::filesystem::path& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        rt::Harness h;
        h.clock().Set(1.0f / 60.0f);
        if (!h.engine().GetSystem<rt::AudioSystem>().Device().IsOpen()) std::_Exit(2);
        h.LoadScene(kRunSounds);
        for (int frame = 0; frame < kFrames; ++frame) {
            for (const Cue& cue : kCues)
                if (cue.frame == frame) h.Get<rt::AudioSource>(cue.source).Play();
            h.Frame();
            SDL_Delay(16);
        }
    }
    std::exit(0);  // closing the device writes out what it holds
}

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

// Each recipe alone peaks below -1.9 dBFS; together, through the real mixer, they must still stay
// below full scale rather than clip, and not be turned down to a whisper to do so.
TEST(MixHeadroomTest, TheLoudestMomentOfARunStaysBelowFullScale) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs this test again from its start: it takes the file name from here.
    const char* inherited = std::getenv(kFileVariable);
    const std::filesystem::path file = inherited
                                           ? std::filesystem::path(inherited)
                                           : std::filesystem::temp_directory_path() /
                                                 ("skorrwind-mix-" + std::to_string(::getpid()) + ".raw");
    setenv(kFileVariable, file.c_str(), 1);
    EXPECT_EXIT(PlayToFile(file), testing::ExitedWithCode(0), "");
    const std::vector<std::int16_t> samples = ReadSamples(file);
    std::filesystem::remove(file);
    ASSERT_GT(samples.size(), 44100u * 2) << "at least a second of the stereo mix";
    int peak = 0;
    int fullScale = 0;
    for (const std::int16_t s : samples) {
        const int magnitude = s < 0 ? -s : s;
        peak = std::max(peak, magnitude);
        fullScale += magnitude >= 32767;
    }
    RecordProperty("peak", peak);
    EXPECT_EQ(fullScale, 0) << "samples at full scale";
    EXPECT_LT(peak, 32767 * 0.95) << "the loudest sample stays below -0.45 dBFS";
    EXPECT_GT(peak, 32767 * 0.4) << "the moment is still loud";
}

// Blocks through a limiter with a makeup of 2, a ceiling of half of full scale and a release over
// four blocks: a quiet block is only made up, a loud one is held at the ceiling at once, and the
// gain comes back a quarter per block.
TEST(OutputLimiterTest, HoldsLoudBlocksAtTheCeilingAndComesBackStepByStep) {
    rt::OutputLimiter limiter(2.0f, 0.5f, 4);
    struct Case {
        std::int16_t in;
        float gain;        // the limiter's gain after the block
        std::int16_t out;  // the block's last sample
    };
    const Case cases[] = {
        {4096, 1.0f, 8192},  {16384, 0.5f, 16384}, {-32768, 0.25f, -16384}, {1024, 0.5f, 1024},
        {1024, 0.75f, 1536}, {1024, 1.0f, 2048},   {1024, 1.0f, 2048},      {8192, 1.0f, 16384},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> block(256, c.in);
        limiter.Process(block.data(), block.size());
        EXPECT_FLOAT_EQ(limiter.Gain(), c.gain) << c.in;
        EXPECT_EQ(block.back(), c.out) << c.in;
        for (const std::int16_t s : block)
            EXPECT_LE(std::abs(s), 16384) << "no sample above the ceiling";
    }
}

// Every sample a clip can hold, scaled into the mix: rounded half away from zero, the loudest
// and the faintest included.
TEST(MixHeadroomTest, EverySampleIsScaledAndRoundedHalfAwayFromZero) {
    for (int sample = -32768; sample <= 32767; ++sample) {
        const auto expected = static_cast<std::int16_t>(
            std::lround(static_cast<float>(sample) * rt::AudioDevice::kMixHeadroom));
        ASSERT_EQ(rt::AudioDevice::WithHeadroom(static_cast<std::int16_t>(sample)), expected) << sample;
    }
}

}  // namespace
