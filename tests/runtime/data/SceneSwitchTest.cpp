/*
 * Checks asynchronous scene switches over the two frames they take: the first leaves the old scene
 * running, and the end of the second either swaps scenes or reports a failure and keeps the old
 * one. Scenes come from text defined in code or from files in a temporary asset directory. The
 * tests read the operation's flags, the engine's scene name and the captured log after each step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Probe.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

TEST(SceneSwitchTest, KeptObjectSurvivesAndProgressReachesNineTenthsBeforeTheSwitch) {
    rt::Harness h;
    // Known by name from here on, so it can be loaded without a file.
    rt::SceneManager::Current().DefineScene("Second", R"({"objects": [{"name": "Fresh"}]})");
    h.LoadScene(R"({"objects": [{"name": "Keeper", "keepAcrossScenes": true,
                                 "components": [{"type": "Probe", "label": "keeper"}],
                                 "children": [{"name": "Child"}]},
                                {"name": "Doomed"}]})",
                "First");
    // References rather than pointers: they can still be asked after the switch has destroyed the
    // object.
    rt::Ref<rt::GameObject> doomed = h.Find("Doomed");
    rt::Ref<Probe> keeper = h.Find("Keeper")->GetComponent<Probe>();

    auto op = rt::SceneManager::Current().LoadSceneAsync("Second");
    EXPECT_FALSE(op->isDone);
    h.Frame();
    // Progress halts at 0.9 until the switch itself, so 1.0 and isDone come together.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(doomed) << "the old scene stays until the switch";
    EXPECT_EQ(h.engine().CurrentSceneName(), "First");

    h.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(h.engine().CurrentSceneName(), "Second");
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(keeper);
    // The child carries no flag of its own; it is kept along with its parent.
    EXPECT_NE(h.Find("Keeper/Child"), nullptr);
    EXPECT_NE(h.Find("Fresh"), nullptr);
}

TEST(SceneSwitchTest, AnUnknownSceneIsLoggedAndTheOldSceneStays) {
    rt::Harness h;
    h.LoadScene(R"({"objects": [{"name": "Here"}]})");
    // Made after the first load, so it holds what the failing request logs.
    rt::LogCapture log;
    auto op = rt::SceneManager::Current().LoadSceneAsync("NoSuchScene");
    h.Frames(2);
    // A failed load is done as well: isDone alone does not tell success, failed has to be read
    // with it.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_NE(h.Find("Here"), nullptr);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, rt::LogLevel::Error);
}

// A scene whose data is bad, read off the main thread or built on it: the load fails at the end of
// the frame that would have brought it, the log names the file and the place in it, and the old
// scene stays.
struct BadScene {
    // Becomes the test's name too, so it may hold only letters, digits and underscores.
    const char* name;
    bool onDisk;  // in the assets' scenes folder, or defined in code
    const char* text;
    const char* reported;  // besides the scene's file (or name)
};

class BadSceneTest : public testing::TestWithParam<BadScene> {
  protected:
    void SetUp() override { std::filesystem::create_directories(assets_ / "scenes"); }
    void TearDown() override {
        // Restored before the folder is deleted, so the asset directory is never left on a path
        // that is gone.
        rt::Assets::SetDirectory(savedAssets_);
        std::filesystem::remove_all(assets_);
    }

    // Taken before the test body builds its engine with another asset directory.
    const std::filesystem::path savedAssets_ = rt::Assets::Directory();
    const std::filesystem::path assets_ = FreshTestDirectory();
};

// GoogleTest finds this by argument-dependent lookup, so it must stand in the struct's own
// namespace. Without it, a failing case would be shown as raw bytes.
void PrintTo(const BadScene& scene, std::ostream* out) {
    *out << scene.name;
}

TEST_P(BadSceneTest, IsReportedWithItsFileAndPathAtTheEndOfTheNextFrameAndTheOldSceneStays) {
    const BadScene& bad = GetParam();
    // The engine is pointed at the test's own folder, so "Broken" is looked for there.
    rt::Harness h(rt::EngineConfig{.assetDir = assets_});
    h.LoadScene(R"({"objects": [{"name": "Here"}]})", "First");
    // What the log must give as the source: the scene's name if defined in code, the full file
    // path if read from disk.
    std::string file = "Broken";
    if (bad.onDisk) {
        file = (assets_ / "scenes" / "Broken.json").string();
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load is asked for.
        std::ofstream(file, std::ios::binary) << bad.text;
    } else {
        rt::SceneManager::Current().DefineScene("Broken", bad.text);
    }
    rt::LogCapture log;

    auto op = rt::SceneManager::Current().LoadSceneAsync("Broken");
    h.Frame();
    EXPECT_FALSE(op->isDone) << "the scene would replace the old one at the end of the next frame";
    // Nothing may be logged a frame early, even if the bad data has already been read.
    EXPECT_TRUE(log.Lines().empty());
    h.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(rt::SceneManager::Current().IsLoading());
    EXPECT_EQ(h.engine().CurrentSceneName(), "First");
    EXPECT_NE(h.Find("Here"), nullptr);
    // One line for one failure; the assertion also makes front() below valid.
    ASSERT_EQ(log.Lines().size(), 1u);
    const rt::LogLine& line = log.Lines().front();
    EXPECT_EQ(line.level, rt::LogLevel::Error);
    // The message must begin with scene name and source; the reason is looked for further on,
    // since its exact wording around the path is not fixed here.
    EXPECT_EQ(line.text.rfind("Scene \"Broken\" cannot be loaded: " + file + ": ", 0), 0u) << line.text;
    EXPECT_NE(line.text.find(bad.reported), std::string::npos) << line.text;

    // The failed load leaves nothing behind: the next one goes through.
    rt::SceneManager::Current().DefineScene("Good", R"({"objects": [{"name": "Fresh"}]})");
    // The name and the frame count show the result, so the returned operation is not kept.
    rt::SceneManager::Current().LoadSceneAsync("Good");
    h.Frames(2);
    EXPECT_EQ(h.engine().CurrentSceneName(), "Good");
}

// Both sources are given text that does not parse and text that parses but does not describe a
// scene, since files and defined scenes must fail in the same way and in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    testing::Values(
        BadScene{"FileNotJson", true, R"({"objects": [)", "not valid JSON"},
        BadScene{"FileWithAnUnknownComponent", true,
                 R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
                 "/objects/0/components/0/type: unknown component type \"NoSuchType\""},
        BadScene{"FileWithoutObjects", true, R"({"things": []})", "expected {\"objects\": [...]}"},
        BadScene{"DefinedTextNotJson", false, "{ not a scene", "not valid JSON"},
        BadScene{"DefinedTextWithABadMember", false, R"({"objects": [{"name": "A", "colour": 1}]})",
                 "/objects/0/colour: unknown member of an object"}),
    [](const testing::TestParamInfo<BadScene>& info) { return std::string(info.param.name); });

}  // namespace
