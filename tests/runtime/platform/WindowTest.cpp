#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/core/Application.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/platform/Window.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Screen.hpp"

namespace {

// Writes down the application's pause notices, and takes the back control.
class PauseListener : public rt::Behaviour {
  public:
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
    bool OnBackPressed() override {
        ++backPresses;
        return true;
    }
    std::vector<bool> notices;
    int backPresses = 0;
};

// A real window on SDL's off-screen video driver, which the test runs use: everything but the
// showing.
class WindowTest : public RenderFixture {
  protected:
    void SetUp() override {
        std::string error;
        window = rt::Window::Open(error);
        if (!window) GTEST_SKIP() << "no window here: " << error;
        window->PumpEvents();  // whatever opening the window reported
        listener = &h.engine().CreateObject("Listener").AddComponent<PauseListener>();
    }
    void Send(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->Sdl());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    void SendKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<rt::Window> window;
    PauseListener* listener = nullptr;
};

TEST_F(WindowTest, OpensPortraitAtTheDefaultSize) {
    EXPECT_EQ(rt::Screen::Width(), rt::Screen::kDefaultWidth);
    EXPECT_EQ(rt::Screen::Height(), rt::Screen::kDefaultHeight);
    EXPECT_TRUE(SDL_GetWindowFlags(window->Sdl()) & SDL_WINDOW_RESIZABLE);
}

// An event as the platform reports it: a window event, or one of SDL's application events.
struct PlatformEvent {
    Uint32 type;
    Uint8 windowEvent = 0;
};
PlatformEvent Win(Uint8 windowEvent) {
    return {SDL_WINDOWEVENT, windowEvent};
}
PlatformEvent App(Uint32 type) {
    return {type};
}

// What the platform reports, in order, and the pause notices the game hears for it.
struct PauseCase {
    const char* name;
    std::vector<PlatformEvent> events;
    std::vector<bool> notices;
};

void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowPauseTest : public WindowTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(WindowPauseTest, TheGameHearsEachChangeOnce) {
    for (const PlatformEvent& event : GetParam().events) {
        if (event.type == SDL_WINDOWEVENT) {
            Send(event.windowEvent);
            continue;
        }
        SDL_Event e{};
        e.type = event.type;
        SDL_PushEvent(&e);
    }
    window->PumpEvents();
    EXPECT_EQ(listener->notices, GetParam().notices);
    EXPECT_EQ(rt::Application::IsPaused(), !GetParam().notices.empty() && GetParam().notices.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPauseTest,
    testing::Values(PauseCase{"FocusLostAndMinimisedPauseOnceAndComingBackResumesOnce",
                              {Win(SDL_WINDOWEVENT_FOCUS_LOST), Win(SDL_WINDOWEVENT_MINIMIZED),
                               Win(SDL_WINDOWEVENT_RESTORED), Win(SDL_WINDOWEVENT_FOCUS_GAINED)},
                              {true, false}},
                    PauseCase{"FocusComingBackToAMinimisedWindowDoesNotResume",
                              {Win(SDL_WINDOWEVENT_MINIMIZED), Win(SDL_WINDOWEVENT_FOCUS_LOST),
                               Win(SDL_WINDOWEVENT_FOCUS_GAINED)},
                              {true}},
                    PauseCase{"EachFocusChangeIsHeard",
                              {Win(SDL_WINDOWEVENT_FOCUS_LOST), Win(SDL_WINDOWEVENT_FOCUS_GAINED),
                               Win(SDL_WINDOWEVENT_FOCUS_LOST)},
                              {true, false, true}},
                    PauseCase{"AHiddenWindowOrPageStaysPausedUntilShownAndFocused",
                              {Win(SDL_WINDOWEVENT_HIDDEN), Win(SDL_WINDOWEVENT_FOCUS_LOST),
                               Win(SDL_WINDOWEVENT_SHOWN), Win(SDL_WINDOWEVENT_FOCUS_GAINED)},
                              {true, false}},
                    PauseCase{"APhoneGoingToTheBackgroundAndComingBack",
                              {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND),
                               App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND)},
                              {true, false}},
                    PauseCase{"ComingBackFromTheBackgroundToAnUnfocusedWindowDoesNotResume",
                              {Win(SDL_WINDOWEVENT_FOCUS_LOST), App(SDL_APP_WILLENTERBACKGROUND),
                               App(SDL_APP_DIDENTERFOREGROUND)},
                              {true}},
                    PauseCase{
                        "AFocusedWindowGainingFocusIsNoChange", {Win(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}}),
    [](const testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, EscapeAndAPhonesBackButtonAreTheBackControlForTheGame) {
    SendKey(SDLK_ESCAPE);
    SendKey(SDLK_AC_BACK);
    SendKey(SDLK_a);
    window->PumpEvents();
    EXPECT_EQ(listener->backPresses, 2);
    EXPECT_TRUE(listener->notices.empty());
    EXPECT_FALSE(rt::Application::IsQuitting());
}

TEST_F(WindowTest, IgnoringThePlayerLeavesPointerAndFocusOutButStillCloses) {
    window->IgnorePlayerInput();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&press);
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    SendKey(SDLK_ESCAPE);
    SDL_SetWindowSize(window->Sdl(), 600, 800);
    window->PumpEvents();
    EXPECT_FALSE(rt::Input::GetMouseButton(0));
    EXPECT_TRUE(listener->notices.empty());
    EXPECT_EQ(listener->backPresses, 0);
    EXPECT_EQ(rt::Screen::Width(), 600);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    window->PumpEvents();
    EXPECT_TRUE(rt::Application::IsQuitting());
}

int quitRequests = 0;
bool CountQuitRequest() {
    ++quitRequests;
    return true;
}

TEST_F(WindowTest, ClosingOrThePhoneEndingTheAppAsksToQuit) {
    for (Uint32 type : {SDL_QUIT, SDL_APP_TERMINATING}) {
        SCOPED_TRACE(type);
        rt::Application::Reset();
        quitRequests = 0;
        rt::Application::AddQuitRequestHandler(&CountQuitRequest);
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        window->PumpEvents();
        EXPECT_TRUE(rt::Application::IsQuitting());
        EXPECT_EQ(quitRequests, 1);
    }
}

TEST_F(WindowTest, AResizeChangesTheScreenAndTheGameViewKeepsItsShape) {
    SDL_SetWindowSize(window->Sdl(), 1200, 900);
    window->PumpEvents();
    EXPECT_EQ(rt::Screen::Width(), 1200);
    EXPECT_EQ(rt::Screen::Height(), 900);
    EXPECT_FLOAT_EQ(rt::Screen::GameViewport().width / rt::Screen::GameViewport().height,
                    rt::Screen::kAspect);
}

TEST_F(WindowTest, PointerEventsReachTheInput) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 120;
    e.button.y = 340;
    SDL_PushEvent(&e);
    window->PumpEvents();
    EXPECT_TRUE(rt::Input::GetMouseButton(0));
    EXPECT_EQ(rt::Input::MousePosition(), (rt::Vec2{120, 340}));
    rt::Input::Reset();
}

// The window's frame is drawn into a picture of its own and then shown; the picture stays
// readable for a screenshot after it was shown.
TEST_F(WindowTest, TheShownFrameStaysReadableAndFollowsTheWindowSize) {
    std::string error;
    std::unique_ptr<rt::Renderer> renderer = rt::Renderer::ForWindow(window->Sdl(), error);
    ASSERT_TRUE(renderer) << error;
    render.SetTarget(std::move(renderer));
    Show(R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "test_square", "size": [1, 1],
             "color": [255, 0, 0]}]})");
    EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
    EXPECT_EQ(PixelAtWorld({2, 2}), kBackground);
    SDL_SetWindowSize(window->Sdl(), 600, 800);
    window->PumpEvents();
    Draw();
    EXPECT_EQ(render.Target()->Width(), 600);
    EXPECT_EQ(render.Target()->Height(), 800);
    EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
    render.SetTarget(nullptr);
}

// Making the renderer must not make the window again: SDL hides and shows a window it remakes,
// which the game would hear as a trip to the background.
TEST_F(WindowTest, MakingTheRendererSendsTheGameNowhere) {
    std::string error;
    std::unique_ptr<rt::Renderer> renderer = rt::Renderer::ForWindow(window->Sdl(), error);
    ASSERT_TRUE(renderer) << error;
    window->PumpEvents();
    EXPECT_TRUE(listener->notices.empty());
    renderer.reset();
}

TEST(WindowDisplayTest, AnOffscreenDriverCountsAsNoDisplay) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "runs with SDL_VIDEODRIVER=offscreen";
    std::string reason;
    EXPECT_FALSE(rt::Window::DisplayAvailable(reason));
    EXPECT_NE(reason.find("offscreen"), std::string::npos) << reason;
}

}  // namespace
