#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pickups/MagnetField.hpp"
#include "progress/ProgressFixture.hpp"
#include "progress/SaveLoadService.hpp"
#include "run/GameManager.hpp"
#include "runtime/core/RandomStream.hpp"

namespace {

constexpr int kVariants = 3000;
constexpr std::uint32_t kSeed = 20240611;

// Damages a save the ways a disk, a cut-off write or a careless hand would: flipped bytes, a cut,
// a stretch lost or repeated, a number changed, or two of these at once. The same seed gives the
// same variants.
class SaveMangler {
  public:
    explicit SaveMangler(std::uint32_t seed) : random_(seed) {}

    std::string Variant(const std::string& save) {
        std::string text = save;
        const int damages = Below(4) == 0 ? 2 : 1;
        for (int i = 0; i < damages && !text.empty(); ++i)
            Damage(text);
        return text;
    }

  private:
    size_t Below(size_t bound) { return random_.Below(static_cast<std::uint32_t>(bound)); }

    void Damage(std::string& text) {
        switch (Below(5)) {
            case 0:  // flip bits in a few bytes
                for (size_t n = 1 + Below(3); n > 0; --n)
                    text[Below(text.size())] ^= static_cast<char>(1 + Below(255));
                break;
            case 1:  // the file ends early
                text.resize(Below(text.size()));
                break;
            case 2: {  // a stretch goes missing
                const size_t from = Below(text.size());
                text.erase(from, 1 + Below(text.size() - from));
                break;
            }
            case 3: {  // a digit becomes another digit or a sign, which often still reads as JSON
                const size_t digit = text.find_first_of("0123456789", Below(text.size()));
                if (digit != std::string::npos) text[digit] = "0123456789-"[Below(11)];
                break;
            }
            default: {  // a stretch is written twice
                const size_t from = Below(text.size());
                const std::string stretch =
                    text.substr(from, 1 + Below(std::min<size_t>(40, text.size() - from)));
                text.insert(Below(text.size() + 1), stretch);
                break;
            }
        }
    }

    rt::RandomStream random_;
};

using SaveFileMutationTest = ProgressFixture;

TEST_F(SaveFileMutationTest, ThousandsOfDamagedSavesNeverCrashTheLoaderNorChangeTheFile) {
    Launch(Sliders::Present);
    Player().SetCurrentMoney(4321);
    Player().SetDeaths(12);
    Player().PermanentUpgradeIDsPlayerOwns().Add("shield_1", "SHIELD1");
    Player().PermanentUpgradeIDsPlayerOwns().Add("hull_1", "HULL1");
    MagnetField::FieldSize = 60;
    GameManager::StartFuel = 160.0f;
    SaveLoadService::SaveGame();
    const std::string valid = ReadSave();

    // The thousands of failures are counted here, not printed.
    const rt::LogLevel level = rt::Log::Level();
    rt::Log::SetLevel(rt::LogLevel::Off);
    SaveMangler mangler(kSeed);
    int loaded = 0;
    int inPart = 0;
    int refused = 0;
    for (int i = 0; i < kVariants; ++i) {
        const std::string variant = mangler.Variant(valid);
        WriteSave(variant);
        log.Clear();
        SaveLoadService::LoadGame();
        const bool ok = log.Contains(rt::LogLevel::Information, "Game was succesfully loaded");
        const bool part = log.Contains(
            rt::LogLevel::Warning, "Game was loaded in part: the values the file lacks are a new game's.");
        const bool failed = log.Contains(rt::LogLevel::Error, "Game was not loaded!");
        ASSERT_EQ(ok + part + failed, 1) << "variant " << i << ": exactly one outcome, got:\n" << variant;
        (ok ? loaded : part ? inPart : refused) += 1;
        ASSERT_GE(Player().CurrentMoney(), 0) << "variant " << i;
        ASSERT_EQ(ReadSave(), variant) << "variant " << i;
    }
    rt::Log::SetLevel(level);
    // Both outcomes must have been exercised, or the variants say nothing.
    EXPECT_GT(loaded, 50);
    EXPECT_GT(refused, kVariants / 2);
    RecordProperty("loaded", loaded);
    RecordProperty("inPart", inPart);
    RecordProperty("refused", refused);
}

}  // namespace
