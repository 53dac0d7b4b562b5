#include <gtest/gtest.h>

#include "runtime/core/Probe.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

TEST(SceneSwitchTest, KeptObjectSurvivesAndProgressReachesNineTenthsBeforeTheSwitch) {
    rt::Harness h;
    rt::SceneManager::Current().DefineScene("Second", R"({"objects": [{"name": "Fresh"}]})");
    h.LoadScene(R"({"objects": [{"name": "Keeper", "keepAcrossScenes": true,
                                 "components": [{"type": "Probe", "label": "keeper"}],
                                 "children": [{"name": "Child"}]},
                                {"name": "Doomed"}]})",
                "First");
    rt::Ref<rt::GameObject> doomed = h.Find("Doomed");
    rt::Ref<Probe> keeper = h.Find("Keeper")->GetComponent<Probe>();

    auto op = rt::SceneManager::Current().LoadSceneAsync("Second");
    EXPECT_FALSE(op->isDone);
    h.Frame();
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
    EXPECT_NE(h.Find("Keeper/Child"), nullptr);
    EXPECT_NE(h.Find("Fresh"), nullptr);
}

TEST(SceneSwitchTest, AnUnknownSceneIsLoggedAndTheOldSceneStays) {
    rt::Harness h;
    h.LoadScene(R"({"objects": [{"name": "Here"}]})");
    rt::LogCapture log;
    auto op = rt::SceneManager::Current().LoadSceneAsync("NoSuchScene");
    h.Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_NE(h.Find("Here"), nullptr);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, rt::LogLevel::Error);
}

}  // namespace
