/*
 * Records sessions of the game, plays them back and compares the summaries, in one test also the
 * final pictures. The session to record runs inside the test process, while its replay is a
 * separate process whose standard output is read back as JSON; wall-time fields are dropped on
 * both sides before comparing. Other tests damage or edit a recording's text before replaying it,
 * or end the process in the middle of a recording. The last two need no session and check the
 * recording's text format alone, for its error messages and for an exact round trip.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "TestFiles.hpp"
#include "app/GameApp.hpp"
#include "app/Recording.hpp"
#include "app/SessionRecorder.hpp"
#include "bot/GameProcess.hpp"
#include "common/ClassWideState.hpp"
#include "progress/ProgressFixture.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/input/Input.hpp"

namespace {

// Sessions of the whole game recorded and played back, each in a fresh data directory.
class RecordReplayTest : public ProgressFixture {
  protected:
    std::filesystem::path File(const std::string& name) const { return DataDir() / name; }

    // The log is off and the summary on because standard output is parsed as one JSON text.
    // Whether the session is headless or windowed, and how long it lasts, is left to each test.
    Options Session() const {
        Options options;
        options.scene = "RocketScene";
        options.dataDir = (DataDir() / "player").string();
        options.seed = 1;
        options.summary = true;
        options.logLevel = rt::LogLevel::Off;
        return options;
    }
    // A replay is a new launch of the game: the class-wide values of the session before it (its
    // hazard tempo, its booster slots) are no part of it. So it runs in a process of its own.
    static nlohmann::json Replay(const std::filesystem::path& recording, const std::string& more = "") {
        // SDL gives the folder of the running program, so the game's executable has to lie beside
        // the test's. The string belongs to the caller and is released with SDL_free; if it is
        // null, the bare name is left for the shell to look up.
        char* base = SDL_GetBasePath();
        const std::string game = std::string(base ? base : "") + "skorrwind";
        SDL_free(base);
        // No seed or scene is passed, since the recording's header carries them. `more` goes in
        // unquoted, so that a caller can add options or a shell redirection; paths inside it need
        // their own quotes.
        const std::string command = "'" + game + "' --headless --log-level off --summary --replay '" +
                                    recording.string() + "' " + more;
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            // pclose waits for the game and returns its wait status, which is 0 only if it exited
            // with code 0. The pipe has been read to its end before this, so the game cannot be
            // stuck on a full pipe.
            EXPECT_EQ(::pclose(pipe), 0) << command;
        }
        return WithoutWallTime(out);
    }

    // The session's summary, without the fields that are the machine's: its wall times.
    static nlohmann::json WithoutWallTime(const std::string& out) {
        // Parsing without exceptions turns bad output into a discarded value. That is not an
        // object, so nothing is erased from it and the caller's comparison reports the problem.
        nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
        if (summary.is_object())
            for (const char* machines : {"wallSeconds", "worstFrameMs", "allocationsPerFrame"})
                summary.erase(machines);
        return summary;
    }
    static nlohmann::json Run(Options options) {
        // Sessions run here share the test's process, so class-wide values that an earlier one
        // left behind are reset before the game starts.
        ClassWideState::ResetAll();
        testing::internal::CaptureStdout();
        const int code = GameApp(std::move(options)).Run();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << out;
        return WithoutWallTime(out);
    }
};

// Pushes a drag on the rocket and a trip to the background into SDL's queue while the window's
// session runs, at wall-clock moments: whatever frames they land in, the recording says.
void PlayAsAPlayer(const std::atomic<bool>& done) {
    // SDL copies the event into its queue, so the local variable may go out of scope, and SDL
    // allows pushing from a thread other than the one that polls.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    };
    auto pause = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        push(e);
    };
    // Sleeps in slices of a millisecond, so that a session that ends early is noticed at once and
    // the join does not wait out the full 3.4 s. A slice can take longer than asked, so the total
    // is a minimum.
    auto wait = [&](int ms) {
        for (int i = 0; i < ms && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // After the start countdown, the rocket (at 270, 340 in the 540 x 960 window) is dragged about.
    wait(3400);
    mouse(SDL_MOUSEBUTTONDOWN, 270, 340);
    // The last move, at step 39, is to (465, 457), and the release at (470, 460) continues the
    // line by one step. The waits run from 7 to 11 ms, 9 on average, so the drag takes at least
    // 360 ms.
    for (int step = 0; step < 40 && !done; ++step) {
        mouse(SDL_MOUSEMOTION, 270 + 5 * step, 340 + 3 * step);
        wait(7 + step % 5);
    }
    mouse(SDL_MOUSEBUTTONUP, 470, 460);
    pause(SDL_WINDOWEVENT_FOCUS_LOST);
    wait(40);
    pause(SDL_WINDOWEVENT_FOCUS_GAINED);
}

// The recording has to carry everything that the wall clock and the player decided, since the
// replay gets neither. Equal summaries show that the game went the same way, and equal pictures
// that it ended looking the same.
TEST_F(RecordReplayTest, AWindowedSessionReplaysHeadlessToTheSameSummaryAndPicture) {
    Options played = Session();
    played.windowWhereNothingShows = true;
    played.frames = 330;
    played.recordFile = File("session.json").string();
    played.screenshotFile = File("played.png").string();
    // The headless picture is drawn by SDL's software renderer: so is the window's here, so that
    // the two pictures can be the same to the bit.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::atomic<bool> done = false;
    // The thread refers to `done`, so it must be joined before that variable goes. No assertion
    // that returns from the test may stand between here and the join, because destroying a thread
    // that is still joinable ends the program.
    std::thread player(PlayAsAPlayer, std::cref(done));
    const nlohmann::json summary = Run(played);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    done = true;
    player.join();

    const Recording recording = Recording::Load(played.recordFile);
    ASSERT_EQ(recording.frames.size(), 330u);
    // The start values lie outside the expected range, so the first frame replaces both. Frames
    // that all had the same length would leave the two equal and fail the check below.
    float shortest = 1.0f, longest = 0.0f;
    size_t pointerEvents = 0;
    for (const Recording::Frame& frame : recording.frames) {
        shortest = std::min(shortest, *frame.seconds);
        longest = std::max(longest, *frame.seconds);
        // Only pointer changes count: notices and screen sizes are other alternatives of the same
        // variant, and the trip to the background must not pass for a drag.
        for (const Recording::Event& event : frame.events)
            pointerEvents += std::holds_alternative<rt::InputChange>(event);
    }
    EXPECT_LT(shortest, longest) << "real frames vary in length";
    EXPECT_GT(pointerEvents, 0u) << "the player's drag was recorded";

    // This call also writes the picture that the next check reads, so it has to come first.
    EXPECT_EQ(Replay(played.recordFile, "--screenshot '" + File("replayed.png").string() + "'"), summary);
    EXPECT_TRUE(FileText(File("replayed.png")) == FileText(File("played.png"))) << "the same picture";
}

// With --fixed-step a window's frames are the headless 1/60 s whatever the wall clock does, so the
// windowed session is the headless one of the same seed and script (as the page's seconds=N is).
TEST_F(RecordReplayTest, AWindowedSessionWithTheFixedStepPlaysTheHeadlessSession) {
    const std::string script = std::string(SKORRWIND_ASSET_DIR) + "/input/swing-demo.json";
    Options windowed = Session();
    windowed.windowWhereNothingShows = true;
    windowed.fixedStep = true;
    // 10 s of frames that are 1/60 s long make the 600 frames expected below.
    windowed.seconds = 10;
    windowed.inputFile = script;
    const nlohmann::json summary = Run(windowed);
    // The headless session gets a data folder of its own, so it starts without the save that the
    // windowed one may have left in "player".
    const GameProcess headless = GameProcess::Run(
        "--headless --log-level off --summary --scene RocketScene --seed 1 --seconds 10 --input '" + script +
        "' --data-dir '" + File("headless").string() + "'");
    EXPECT_EQ(summary["frames"], 600);
    EXPECT_EQ(summary, headless.Summary());
}

TEST_F(RecordReplayTest, AReplayStartsFromTheRecordedSaveAndLeavesThePlayersOwnAlone) {
    std::filesystem::create_directories(DataDir() / "player");
    const std::string money = R"({"Key":"currentMoney","Value":0})";
    // A played save: 0 coins, which the recorded session starts from.
    Options first = Session();
    // This short session is run only so that the game writes a save in its own format, which is
    // then edited as text.
    first.headless = true;
    first.frames = 5;
    Run(first);
    std::string save = FileText(DataDir() / "player" / "skorrwind.save");
    const std::string rich = R"({"Key":"currentMoney","Value":77})";
    // The entry has to appear in the save exactly as spelled above. If it is not found, replace
    // throws std::out_of_range and the test fails here.
    save.replace(save.find(money), money.size(), rich);
    std::ofstream(DataDir() / "player" / "skorrwind.save", std::ios::binary) << save;

    Options played = Session();
    played.headless = true;
    played.seconds = 2.0;
    played.recordFile = File("session.json").string();
    const nlohmann::json summary = Run(played);
    // Shows that the edited save was really loaded; without this, a recorded session that had
    // started from a new game would go unnoticed.
    EXPECT_EQ(summary["money"], 77);
    // From here on the file holds no save at all, so a replay with a matching summary has to take
    // its starting state from the recording. The odd text also reveals any write to the file.
    std::ofstream(DataDir() / "player" / "skorrwind.save", std::ios::binary) << "the player's own";

    EXPECT_EQ(Replay(played.recordFile), summary);
    EXPECT_EQ(FileText(DataDir() / "player" / "skorrwind.save"), "the player's own");
}

TEST_F(RecordReplayTest, ARecordingCutMidFrameReplaysUpToItsLastWholeFrame) {
    Options played = Session();
    played.headless = true;
    played.seconds = 3.0;
    played.inputFile = std::string(SKORRWIND_ASSET_DIR) + "/input/swing-demo.json";
    played.recordFile = File("session.json").string();
    Run(played);

    // Cut inside the line of frame 101, as a crash would leave it.
    const std::string text = FileText(played.recordFile);
    size_t at = 0;
    // Skips 2 lines that precede the frames and then the lines of frames 0 to 100, 103 in all,
    // which leaves `at` on the first character of frame 101. The 3 s session has about 180 frames,
    // so that line exists. Keeping 10 more characters leaves the frame begun but not whole.
    for (int line = 0; line < 2 + 101; ++line)
        at = text.find('\n', at) + 1;
    std::ofstream(File("cut.json"), std::ios::binary) << text.substr(0, at + 10);

    // The yardstick is the uncut recording stopped after the same 101 frames, so the two replays
    // differ only in why they end.
    const nlohmann::json expected = Replay(played.recordFile, "--frames 101");
    EXPECT_EQ(expected["frames"], 101);
    EXPECT_EQ(Replay(File("cut.json")), expected);
}

TEST_F(RecordReplayTest, AReplayWithOtherSceneDataSaysSoAndStillPlays) {
    Options played = Session();
    played.headless = true;
    played.frames = 20;
    played.recordFile = File("session.json").string();
    const nlohmann::json summary = Run(played);
    std::string text = FileText(played.recordFile);
    const std::string hash = Recording::Load(played.recordFile).sceneData;
    // Only the value that identifies the scene data changes. The frames stay as they were, so the
    // replay must give the same summary and merely add its message.
    text.replace(text.find(hash), hash.size(), "0123456789abcdef");
    std::ofstream(File("older.json"), std::ios::binary) << text;

    // The pipe in Replay carries standard output alone, so the message is redirected to a file. It
    // can be read afterwards because Replay returns only once the process has ended.
    EXPECT_EQ(Replay(File("older.json"), "2> '" + File("said.txt").string() + "'"), summary);
    const std::string said = FileText(File("said.txt"));
    EXPECT_NE(
        said.find("older.json was recorded with other scenes and templates (0123456789abcdef, these are " +
                  hash + ")"),
        std::string::npos)
        << said;
}

TEST_F(RecordReplayTest, AnInternalErrorFinishesTheRecordingAndNamesIt) {
    const std::string file = File("crash.json").string();
    Recording header;
    header.scene = "RocketScene";
    header.screen = {540, 960};
    // The block runs in a child process, and the test goes on in the parent with the file the
    // child left on disk. std::terminate does not run the recorder's destructor, so the recording
    // has to be finished on the way down. The finger goes down between StepBegins and StepEnded,
    // within the one step recorded.
    EXPECT_DEATH(
        {
            SessionRecorder recorder(file, header);
            recorder.StepBegins();
            rt::Input::FingerDown(1, {10, 20});
            recorder.StepEnded(0.02f);
            std::terminate();
        },
        "The game met an internal error. The session so far is recorded in .*crash.json");
    const Recording recording = Recording::Parse(FileText(file), file);
    ASSERT_EQ(recording.frames.size(), 1u);
    EXPECT_EQ(recording.frames[0].seconds, 0.02f);
    // Parse also accepts a recording that was cut short, so only this strict check proves that the
    // closing text was written.
    EXPECT_TRUE(nlohmann::json::accept(FileText(file))) << "finished: whole JSON";
}

TEST(RecordingTest, AMalformedRecordingIsALoadErrorNamingThePlace) {
    const std::string header =
        R"({"recording": {"format": 1, "seed": 1, "scene": "RocketScene", "save": null, "sceneData": "", "screen": [540, 960]},)"
        "\n";
    struct Case {
        std::string text;
        const char* message;
    };
    // Each text breaks one rule, and the message gives the place as a path into the JSON, with
    // frames and events counted from 0. 1e300 is a valid JSON number but no usable pixel position.
    // An event of an unknown kind, such as "jump", is reported through its absent position.
    const Case cases[] = {
        {"not json", "r.json: not a recording (not JSON, nor a recording cut short)"},
        {R"({"frames": []})", R"(r.json: /: expected {"recording": {...}, "frames": [...]})"},
        {R"({"recording": {"format": 2}, "frames": []})", "r.json: /recording/format: expected format 1"},
        {header + R"("frames": [{"seconds": -1}]})",
         "r.json: /frames/0/seconds: expected the frame's length in seconds, 0 to 3600"},
        {header + R"("frames": [{"seconds": 0.1, "events": [{"finger": "down", "at": [1, 2]}]}]})",
         "r.json: /frames/0/events/0/id: expected the finger's number"},
        {header + R"("frames": [{"events": [{"mouse": "down", "button": 40, "at": [1, 2]}]}]})",
         "r.json: /frames/0/events/0/button: expected a button number from 0 to 31"},
        {header + R"("frames": [{"events": [{"mouse": "move", "at": [1e300, 2]}]}]})",
         "r.json: /frames/0/events/0/at: expected [x, y] in window pixels"},
        {header + R"("frames": [{"events": [{"screen": [0, 960]}]}]})",
         "r.json: /frames/0/events/0/screen: expected [width, height] in pixels, 1 to 16384"},
        {header + R"("frames": [{"events": [{"jump": true}]}]})",
         "r.json: /frames/0/events/0/at: expected [x, y] in window pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Recording::Parse(c.text, "r.json");
            // Reached only if Parse accepted the text. An exception of another type is not caught
            // here and fails the test through googletest.
            ADD_FAILURE() << "no error";
        } catch (const rt::LoadError& e) {
            // Stops the test before the first message is read from an empty list.
            ASSERT_FALSE(e.Messages().empty());
            EXPECT_EQ(e.Messages()[0], c.message);
        }
    }
}

TEST(RecordingTest, EveryEventReadsBackAsItWasWritten) {
    Recording written;
    written.seed = 7;
    written.scene = "RocketScene";
    written.save = R"({"firstPlayed":true})";
    written.screen = {600, 800};
    using Kind = rt::InputChange::Kind;
    // Lengths such as 0.0171f and 1/60 have no exact short decimal form, so the exact comparison
    // below fails if the text is written with too few digits. The last frame has no length, and
    // that must read back as absent and not as 0.
    written.frames = {
        {0.0171f,
         {rt::InputChange{Kind::FingerDown, 3, 0, false, false, {1.5f, 2.25f}},
          rt::InputChange{Kind::FingerMove, 3, 0, false, false, {3, 4}},
          rt::InputChange{Kind::FingerUp, 3, 0, false, false, {3, 4}},
          rt::InputChange{Kind::MouseMove, 0, 0, false, true, {5, 6}},
          rt::InputChange{Kind::MouseButton, 0, 1, true, false, {7, 8}},
          rt::InputChange{Kind::MouseButton, 0, 0, false, false, {9, 10}}}},
        {1.0f / 60.0f, {rt::Application::Notice::Background, Recording::ScreenSize{700, 900}}},
        {std::nullopt,
         {rt::Application::Notice::Foreground, rt::Application::Notice::Back,
          rt::Application::Notice::QuitRequest}},
    };
    // The text is put together in the order of a finished file: header, frames, closing text. The
    // flag tells FrameText which frame is the first of the list.
    std::string text = written.HeaderText();
    for (size_t i = 0; i < written.frames.size(); ++i)
        text += Recording::FrameText(written.frames[i], i == 0);
    text += Recording::kClosingText;

    const Recording read = Recording::Parse(text, "r.json");
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.scene, written.scene);
    EXPECT_EQ(read.save, written.save);
    EXPECT_EQ(read.screen, written.screen);
    // The loop indexes both lists by the length of one, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(read.frames.size(), written.frames.size());
    for (size_t i = 0; i < read.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.frames[i].seconds, written.frames[i].seconds);
        EXPECT_EQ(read.frames[i].events, written.frames[i].events);
    }
}

}  // namespace
