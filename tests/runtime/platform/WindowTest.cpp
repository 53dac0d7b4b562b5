#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/Application.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/Behaviour.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/platform/Window.hpp"
#include "runtime/render/Blitter.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/render/Sprite.hpp"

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
        window = rt::Window::Open(error, rt::Window::Where::EvenWhereNothingShows);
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

// A window drawn by a renderer of its own: the one SDL gives it as the game asks (""), or the
// renderer named.
class WindowRendererTest : public WindowTest, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        if (*GetParam()) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, GetParam(), SDL_HINT_OVERRIDE);
        WindowTest::SetUp();
    }
    void TearDown() override {
        // The renderer draws into the window, which goes first.
        render.SetTarget(nullptr);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    void DrawInTheWindow() {
        std::string error;
        std::unique_ptr<rt::Renderer> renderer = rt::Renderer::ForWindow(window->Sdl(), error);
        ASSERT_TRUE(renderer) << error;
        render.SetTarget(std::move(renderer));
    }
};

std::string RendererName(const testing::TestParamInfo<const char*>& info) {
    return *info.param ? CaseName(info.param) : "AsTheGameAsks";
}

// The window's frame is drawn into a picture of its own and then shown; the picture stays
// readable for a screenshot after it was shown.
TEST_P(WindowRendererTest, TheShownFrameStaysReadableAndFollowsTheWindowSize) {
    DrawInTheWindow();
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
    EXPECT_EQ(PixelAtWorld({2, 2}), kBackground);
}

// Making the renderer must not make the window again: SDL hides and shows a window it remakes,
// which the game would hear as a trip to the background.
TEST_P(WindowRendererTest, MakingTheRendererSendsTheGameNowhere) {
    DrawInTheWindow();
    window->PumpEvents();
    EXPECT_TRUE(listener->notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowRendererTest, testing::Values("", "software"), RendererName);

// Where the pixels of two pictures of the same size differ in colour (alpha aside), in any format.
std::string DifferencesBetween(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h)
        return std::to_string(a.w) + " x " + std::to_string(a.h) + " against " + std::to_string(b.w) + " x " +
               std::to_string(b.h);
    rt::SurfacePtr first(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&a), SDL_PIXELFORMAT_ARGB8888, 0));
    rt::SurfacePtr second(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&b), SDL_PIXELFORMAT_ARGB8888, 0));
    std::ostringstream found;
    int count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const auto pixel = [x, y](const SDL_Surface& s) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x] &
                       0xffffff;
            };
            if (pixel(*first) == pixel(*second)) continue;
            if (count++ < 5)
                found << std::hex << " (" << std::dec << x << ", " << y << "): " << std::hex << pixel(*first)
                      << " against " << pixel(*second);
        }
    return count == 0 ? "" : std::to_string(count) + " pixels, e.g." + found.str();
}

// The scene of every kind of thing drawn, and a mirrored copy of a sprite.
std::string GalleryScene() {
    const auto file =
        std::filesystem::path(__FILE__).parent_path() / ".." / "render" / "data" / "gallery.json";
    const std::optional<std::string> text = rt::Assets::ReadText(file);
    if (!text) return "";
    nlohmann::json scene = nlohmann::json::parse(*text);
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "Mirrored", "position": [-1.5, -2.5],
        "scale": [-1, 1], "components": [{"type": "SpriteRenderer", "sprite": "satellite"}]})"));
    return scene.dump();
}

class SoftwareWindowTest : public WindowRendererTest {};

// SDL's software renderer would draw the frame as the blitter does, only slower: the window's
// frame is drawn as the offscreen one is (the blitter copies from the pixels that sprite textures
// keep, SDL draws turned and mirrored copies, the rope and the sparks), pixel for pixel, and the
// window shows exactly that frame.
TEST_P(SoftwareWindowTest, DrawsTheOffscreenFrameAndShowsItAsDrawn) {
    DrawInTheWindow();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window->Sdl()), &info), 0);
    ASSERT_STREQ(info.name, "software");
    const std::string scene = GalleryScene();
    ASSERT_FALSE(scene.empty());
    h.LoadScene(scene, "Gallery");
    h.Frames(29);  // the sparks have spread out a little
    render.Render();
    const rt::SurfacePtr drawn = render.Target()->ReadFrame();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(
        rt::Blitter::Image::Of(render.Target()->Sprites().Get(rt::Sprite::Load("coin"), 1.0f).texture));
    EXPECT_EQ(DifferencesBetween(*drawn, *SDL_GetWindowSurface(window->Sdl())), "") << "shown in the window";
    render.UseOffscreenTarget(drawn->w, drawn->h);
    render.Render();
    EXPECT_EQ(DifferencesBetween(*drawn, *render.Target()->ReadFrame()), "") << "drawn offscreen";
}

INSTANTIATE_TEST_SUITE_P(Software, SoftwareWindowTest, testing::Values("software"), RendererName);

// A window on a driver that shows nothing is refused where it is made, with the driver named,
// and the video is stopped again.
TEST(WindowDisplayTest, AWindowOnTheOffscreenDriverIsRefusedForAPlayer) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "runs with SDL_VIDEODRIVER=offscreen";
    std::string reason;
    EXPECT_EQ(rt::Window::Open(reason), nullptr);
    EXPECT_NE(reason.find("\"offscreen\" shows nothing"), std::string::npos) << reason;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// The icon is the logo's round badge: see-through corners, an opaque middle.
TEST(WindowIconTest, IsTheGamesLogoAtItsSize) {
    std::string error;
    const rt::SurfacePtr icon = rt::Window::Icon(error);
    ASSERT_TRUE(icon) << error;
    ASSERT_EQ(icon->w, rt::Window::kIconPixels);
    ASSERT_EQ(icon->h, rt::Window::kIconPixels);
    const auto alpha = [&icon](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) + y * icon->pitch)[x],
            icon->format, &r, &g, &b, &a);
        return a;
    };
    const int last = rt::Window::kIconPixels - 1;
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(last, last), 0);
    EXPECT_EQ(alpha(last / 2, last / 2), 255);
}

}  // namespace
