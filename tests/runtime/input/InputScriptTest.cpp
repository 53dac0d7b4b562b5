/*
 * Checks that a JSON input script is parsed into timed pointer steps, that bad scripts are refused
 * with an exact message, and that playback reaches the game in the right frames. Parsing is tested
 * without an engine, while playback runs a harness at 60 frames a second and hands the script to
 * the event system. ContactRecorder and PauseJournal note the frame of each callback, which ties
 * script seconds to frame numbers: 0.5 is frame 30 and 1.0 is frame 60.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Application.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/harness/Harness.hpp"
#include "runtime/input/EventSystem.hpp"
#include "runtime/input/InputScript.hpp"
#include "runtime/physics/ContactRecorder.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/Screen.hpp"

namespace {

using rt::Vec2;
using Kind = rt::PointerSample::Kind;

TEST(InputScriptTest, ExpandsTapsAndDragsIntoTimedStepsInTimeOrder) {
    // The tap at 2.0 is written before the drag at 0.5, so the steps must be sorted by time. A tap
    // becomes a Down and an Up at the same time and point.
    const rt::InputScript script = rt::InputScript::Parse(R"({"events": [
        {"at": 2.0, "tap": [540, 960]},
        {"at": 0.5, "drag": [[0, 0], [100, 0], [100, 100]], "duration": 0.2, "every": 0.05},
        {"at": 3.0, "down": [10, 20]}, {"at": 3.1, "move": [30, 20]}, {"at": 3.2, "up": [30, 20]}]})",
                                                          "script.json");
    struct Expected {
        double at;
        Kind kind;
        Vec2 point;
    };
    // The drag walks 200 pixels in 0.2 s: 50 pixels every 0.05 s, round the corner at 100.
    const std::vector<Expected> expected = {
        {0.5, Kind::Down, {0, 0}},     {0.55, Kind::Move, {50, 0}},   {0.6, Kind::Move, {100, 0}},
        {0.65, Kind::Move, {100, 50}}, {0.7, Kind::Move, {100, 100}}, {0.7, Kind::Up, {100, 100}},
        {2.0, Kind::Down, {540, 960}}, {2.0, Kind::Up, {540, 960}},   {3.0, Kind::Down, {10, 20}},
        {3.1, Kind::Move, {30, 20}},   {3.2, Kind::Up, {30, 20}},
    };
    // Stops the test on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(script.Steps().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Step times are computed in floating point, so they are compared with a tolerance.
        EXPECT_NEAR(script.Steps()[i].at, expected[i].at, 1e-9);
        // At 0.7 the drag's last Move and its Up share one time, so the order of equal times
        // matters: the finger must arrive before it lifts.
        EXPECT_EQ(script.Steps()[i].kind, expected[i].kind);
        EXPECT_NEAR(script.Steps()[i].point.x, expected[i].point.x, 1e-3f);
        EXPECT_NEAR(script.Steps()[i].point.y, expected[i].point.y, 1e-3f);
    }
}

TEST(InputScriptTest, AMalformedScriptIsALoadErrorNamingThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message gives the script's name, the path of the offending value within the JSON where
    // there is one, and the reason. Some limits are close neighbours: 1e400 does not fit a double
    // and fails in the JSON parser, while 1e39 fits a double but not a float and is refused as a
    // coordinate. A drag of 2000 seconds with a move every 0.001 would make about 2000000 moves,
    // twice the limit, though its duration and interval are each allowed.
    const Case cases[] = {
        {R"([1, 2])", "script.json: /: expected {\"events\": [...]}"},
        {R"({"events": [{"down": [1, 2]}]})",
         "script.json: /events/0/at: expected the time in seconds, 0 or more"},
        {R"({"events": [{"at": -1, "down": [1, 2]}]})",
         "script.json: /events/0/at: expected the time in seconds, 0 or more"},
        {R"({"events": [{"at": 1, "down": [1, 2], "up": [1, 2]}]})",
         "script.json: /events/0: expected exactly one of down, move, up, tap, drag, background, back"},
        {R"({"events": [{"at": 1, "background": "yes"}]})",
         "script.json: /events/0/background: expected true (to the background) or false (back)"},
        {R"({"events": [{"at": 1, "back": false}]})",
         "script.json: /events/0/back: expected true (the back control is used)"},
        {R"({"events": [{"at": 1, "down": [1, 2], "speed": 3}]})",
         "script.json: /events/0/speed: unknown key"},
        {R"({"events": [{"at": 1, "down": [1]}]})",
         "script.json: /events/0/down: expected an array of 2 numbers"},
        {R"({"events": [{"at": 1, "drag": [[1, 2], [3, 4]]}]})",
         "script.json: /events/0/duration: a drag needs its duration in seconds, above 0"},
        {R"({"events": [{"at": 1, "drag": [[1, 2]], "duration": 1}]})",
         "script.json: /events/0/drag: expected two or more points"},
        {R"({"events": [{"at": 1e400, "tap": [1, 2]}]})",
         "script.json: a number out of range: [json.exception.out_of_range.406] number overflow parsing "
         "'1e400'"},
        {R"({"events": [{"at": 1e9, "tap": [1, 2]}]})",
         "script.json: /events/0/at: a script plays within 86400 seconds"},
        {R"({"events": [{"at": 1, "tap": [1e39, 2]}]})",
         "script.json: /events/0/tap/0: out of range: expected a finite number within +-3.4e38"},
        {R"({"events": [{"at": 0, "drag": [[1, 2], [3, 4]], "duration": 1e12}]})",
         "script.json: /events/0/duration: a drag lasts at most 86400 seconds"},
        {R"({"events": [{"at": 0, "drag": [[1, 2], [3, 4]], "duration": 2, "every": 1e-300}]})",
         "script.json: /events/0/every: expected seconds between moves, 0.001 or more"},
        {R"({"events": [{"at": 0, "drag": [[1, 2], [3, 4]], "duration": 2000, "every": 0.001}]})",
         "script.json: /events/0: the script would make more than 1000000 pointer events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            rt::InputScript::Parse(c.text, "script.json");
            // Reached only if Parse did not throw. It marks the case as failed and lets the
            // remaining ones run.
            ADD_FAILURE() << "no error";
        } catch (const rt::LoadError& e) {
            // Exactly one message is expected, and the check also guards the index below.
            ASSERT_EQ(e.Messages().size(), 1u);
            EXPECT_EQ(e.Messages()[0], c.message);
        }
    }
    // Text that is not JSON and a file that does not exist are reported through the same exception
    // type as a bad script.
    EXPECT_THROW(rt::InputScript::Parse("{not json", "script.json"), rt::LoadError);
    EXPECT_THROW(rt::InputScript::Load("/nonexistent/script.json"), rt::LoadError);
}

TEST(InputScriptTest, PlaysThroughTheEventSystemAtItsTimesInReferencePixels) {
    // The journal is static and may still hold entries from an earlier test.
    ContactRecorder::Journal().clear();
    // A wide window: the game view is letterboxed in its middle, and the script still fits it.
    rt::Screen::SetSize(1000, 960);
    rt::Harness h;
    h.LoadScene(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
        {"name": "Rocket", "position": [0, -3], "components": [{"type": "CircleCollider2D"}, {"type": "ContactRecorder"}]}]})");
    // 1920 / 12.8 = 150 reference pixels per world unit, y down from the top: the rocket is at
    // (540, 960 + 3 * 150), and the drag ends 150 pixels to its right.
    h.engine().GetSystem<rt::EventSystem>().Play(rt::InputScript::Parse(
        R"({"events": [{"at": 0.5, "drag": [[540, 1410], [690, 1410]], "duration": 0.5}]})", "drag.json"));
    // 29 frames are about 0.483 seconds, just short of the drag's start.
    h.Frames(29);
    EXPECT_TRUE(ContactRecorder::Journal().empty());
    h.Frame();  // 30 frames of 1/60 s: half a second
    // The press falls due alone in this frame; the drag's moves come later.
    ASSERT_EQ(ContactRecorder::Of("Rocket"), (std::vector<std::string>{"PointerDown"}));
    EXPECT_EQ(ContactRecorder::Journal().back().frame, 30);
    // Up to frame 60, one second in, when the drag that began at 0.5 and lasts 0.5 ends.
    h.Frames(30);
    const auto entries = ContactRecorder::EntriesOf("Rocket");
    EXPECT_EQ(entries.back().what, "EndDrag");
    EXPECT_EQ(entries.back().frame, 60);
    // 150 reference pixels at 150 per unit make one unit, whatever the window's own size. The
    // rocket hears the end although the finger has left it.
    EXPECT_NEAR(entries.back().position.x, 1.0f, 1e-4f) << "the drag ended one world unit to the right";
    EXPECT_NEAR(entries.back().position.y, -3.0f, 1e-4f);
    EXPECT_TRUE(h.engine().GetSystem<rt::EventSystem>().Script()->Finished());
    // The screen size is static and outlives the harness, so the narrow size is set again for
    // whatever runs next.
    rt::Screen::SetSize(540, 960);
}

// Writes down the application's pause notices with the frame each arrived in, and the frames of
// the back control.
class PauseJournal : public rt::Behaviour {
  public:
    void OnApplicationPause(bool paused) override { notices.emplace_back(frame, paused); }
    bool OnBackPressed() override {
        backFrames.push_back(frame);
        return true;
    }
    // Counting starts at 1 and moves on in Update, so a notice that arrives before Update in a
    // frame is stored with that frame's number, the first being 1.
    void Update() override { ++frame; }
    int frame = 1;
    std::vector<std::pair<int, bool>> notices;
    std::vector<int> backFrames;
};

TEST(InputScriptTest, BackgroundEventsReachTheGameInTheirFrameOncePerChange) {
    rt::Harness h;
    auto& journal = h.engine().CreateObject("Journal").AddComponent<PauseJournal>();
    // Played before any frame has run, so script time and the journal's frame count start
    // together.
    h.engine().GetSystem<rt::EventSystem>().Play(rt::InputScript::Parse(R"({"events": [
        {"at": 0.5, "background": true}, {"at": 0.6, "background": true},
        {"at": 1.0, "background": false}, {"at": 1.0, "tap": [540, 960]}, {"at": 1.0, "background": true}]})",
                                                                        "away.json"));
    // One frame short of 0.5 seconds, so neither a notice nor the paused state may be there yet.
    h.Frames(29);
    EXPECT_TRUE(journal.notices.empty());
    EXPECT_FALSE(rt::Application::IsPaused());
    h.Frames(31);
    // Frame 30 is half a second in; the repeat at 0.6 is no change; both events at 1.0 play in frame 60.
    EXPECT_EQ(journal.notices, (std::vector<std::pair<int, bool>>{{30, true}, {60, false}, {60, true}}));
    // The last event at 1.0 goes to the background again, so the application ends up paused. The
    // journal reached frame 60 although the pause began at 30, so Update keeps running while
    // paused.
    EXPECT_TRUE(rt::Application::IsPaused());
}

TEST(InputScriptTest, BackEventsReachTheGameInTheirFrame) {
    rt::Harness h;
    auto& journal = h.engine().CreateObject("Journal").AddComponent<PauseJournal>();
    // The later press is written first, so the script's time order is tested here too.
    h.engine().GetSystem<rt::EventSystem>().Play(rt::InputScript::Parse(
        R"({"events": [{"at": 1.0, "back": true}, {"at": 0.5, "back": true}, {"at": 0.5, "back": true}]})",
        "back.json"));
    h.Frames(60);
    // Two back events at the same time both arrive, unlike repeated background events, which are
    // dropped when they change nothing.
    EXPECT_EQ(journal.backFrames, (std::vector<int>{30, 30, 60}));
    EXPECT_TRUE(journal.notices.empty()) << "the back control is no trip to the background";
}

}  // namespace
