#include "runtime/platform/Window.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>
#include <string_view>

#include "runtime/core/Application.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/platform/DeviceFeedback.hpp"
#include "runtime/render/RasterWorker.hpp"
#include "runtime/render/Screen.hpp"
#include "runtime/render/Sprite.hpp"

namespace rt {
namespace {
constexpr const char* kTitle = "Skorrwind";
constexpr const char* kIconSprite = "logo_mark";

// These drivers run without showing anything: a window there is no window for a player.
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// Whether the environment asks for SDL's software renderer (the browser build does where WebGL is
// emulated).
bool SoftwareRendererAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && std::string_view(driver) == "software";
}

// The window as the accelerated renderers want it. They draw through OpenGL: a window made without
// it would be made again as the renderer comes, hidden and shown on the way, which the game would
// hear as a trip to the background (and a run would open on its pause menu). A high-density
// display is drawn at its full resolution, sharper for the same layout. Not for the software
// renderer: its window framebuffer has the window's size in points, and on the processor several
// pixels per point would cost the frame rate several times over.
Uint32 AcceleratedWindowFlags() {
    return SoftwareRendererAsked() ? 0 : SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
}

// SDL shows a software renderer's frames through a texture of an accelerated renderer wherever it
// can make one. On a machine without a graphics card that renderer is emulated on the processor
// too (Mesa's llvmpipe), and takes several times as long as the frame's drawing: these video
// drivers hand the pixels to the window system themselves, far faster. Others (Wayland, phones)
// have no other way, and an environment variable still decides over this default.
void ShowSoftwareFramesWithoutTexture() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (name == "x11" || name == "offscreen")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// Unless the environment names a video driver, SDL tries each it has, down to its off-screen one,
// which shows nothing and is taken where nothing else starts (now and then even where a display
// would have started on a second try). Only drivers that show a window are asked for here, and
// Wayland only where a Wayland display can be reached: its library prints a complaint of its own
// on standard error when it looks for one without a runtime folder.
void AskForDriversThatShow() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool waylandReachable = (runtime && *runtime) || (wayland && *wayland == '/');
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (ShowsNothing(name) || (name == "wayland" && !waylandReachable)) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

SDL_Window* CreateWindow(Uint32 flags) {
    return SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::kDefaultWidth,
                            Screen::kDefaultHeight, SDL_WINDOW_RESIZABLE | flags);
}

#ifdef __EMSCRIPTEN__
// A page cannot close itself: it loads itself again once what the game stored has reached the
// browser's storage (the page's startAgain).
EM_JS(void, StartPageAgain, (), { Module['startAgain'](); });

// The safe area's insets as the page measures them (its #safe-area element), in the canvas's
// pixels: top, right, bottom, left.
EM_JS(void, ReadSafeInsets, (float* insets), {
    var area = document.getElementById('safe-area');
    var canvas = Module['canvas'];
    if (!area || !canvas || !canvas.clientWidth) return;
    var style = getComputedStyle(area);
    var scale = canvas.width / canvas.clientWidth;
    [ 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft' ].forEach(
        function(side, i) { HEAPF32[(insets >> 2) + i] = (parseFloat(style[side]) || 0) * scale; });
});

// The events that pause, resume or end the game.
bool IsPresenceEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_TERMINATING:
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_SHOWN:
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}
#endif
}  // namespace

std::unique_ptr<Window> Window::Open(std::string& error, Where where) {
    const bool driverAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!driverAsked) AskForDriversThatShow();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!driverAsked) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The driver is checked here, on the video start that makes the window: a window on a driver
    // that shows nothing would leave the player looking at nothing.
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (ShowsNothing(driver) && where == Where::OnlyWhereShown) {
        error = "the video driver \"" + driver + "\" shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Log::Info("Video driver: " + driver);
    if (SoftwareRendererAsked()) ShowSoftwareFramesWithoutTexture();
    SDL_Window* window = CreateWindow(AcceleratedWindowFlags());
    // Without OpenGL here the window is a plain one, for the software renderer.
    if (!window) window = CreateWindow(0);
    if (!window) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::string noIcon;
    if (const SurfacePtr icon = Icon(noIcon))
        SDL_SetWindowIcon(window, icon.get());
    else
        Log::Warning("the window has no icon: " + noIcon);
    return std::unique_ptr<Window>(new Window(window));
}

SurfacePtr Window::Icon(std::string& error) {
    RasterWorker::Result icon = RasterWorker::Rasterise(Sprite::Load(kIconSprite), kIconPixels, kIconPixels);
    error = icon.error;
    return std::move(icon.surface);
}

Window::Window(SDL_Window* window) : window_(window) {
    FollowSize();
    DeviceFeedback::Open();
#ifdef __EMSCRIPTEN__
    // A hidden page runs no frames, and a closing one none again, so the page's presence events
    // are handled as the browser sends them, not when the next frame reads the queue.
    SDL_SetEventFilter(&Window::HandleAtOnce, this);
    Application::SetRestartInsteadOfClosing(&StartPageAgain);
#endif
}

#ifdef __EMSCRIPTEN__
int Window::HandleAtOnce(void* window, SDL_Event* e) {
    if (!IsPresenceEvent(*e)) return 1;
    static_cast<Window*>(window)->Handle(*e);
    return 0;
}
#endif

Window::~Window() {
#ifdef __EMSCRIPTEN__
    SDL_SetEventFilter(nullptr, nullptr);
#endif
    DeviceFeedback::Close();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The closed window's last words (hidden, focus lost) stay in SDL's queue while other
    // systems keep it: a window opened later in the same process must not read them as its own.
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

void Window::FollowSize() {
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    SDL_GetWindowSizeInPixels(window_, &pixels, &pixelsHigh);
    Screen::SetSize(pixels, pixelsHigh);
    Screen::SetPixelsPerPoint(points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f);
#ifdef __EMSCRIPTEN__
    float insets[4] = {0, 0, 0, 0};
    ReadSafeInsets(insets);
    Screen::SetSafeInsets({insets[0], insets[1], insets[2], insets[3]});
#endif
}

void Window::ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
}

void Window::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            inBackground_ = e.type == SDL_APP_WILLENTERBACKGROUND;
            ReportPause();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) HandleKey(e.key.keysym);
            break;
        default:
            if (passesInput_) Input::HandleSdlEvent(e);
            break;
    }
}

// Escape on a desktop and a phone's back button are the platform's back control.
void Window::HandleKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return ToggleFullscreen();
    const bool back =
        key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK || key.scancode == SDL_SCANCODE_AC_BACK;
    if (back && passesInput_) Application::NotifyBack();
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FollowSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            ReportPause();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            minimised_ = e.event == SDL_WINDOWEVENT_MINIMIZED;
            ReportPause();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = e.event == SDL_WINDOWEVENT_HIDDEN;
            ReportPause();
            break;
        default:
            break;
    }
}

// Away while any of them says so; the application passes on each change once.
void Window::ReportPause() {
    if (!passesInput_) return;
    Application::NotifyPause(!focused_ || minimised_ || inBackground_ || hidden_);
}

}  // namespace rt
