#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/Application.hpp"
#include "runtime/input/Input.hpp"

// A session as it was played (--record FILE), to be played back exactly (--replay FILE).
//
// The file is JSON, written as the session goes, one frame per line, so that a file cut short (a
// crash, a killed process) still reads up to its last complete frame:
//   {"recording": {"format": 1, "seed": 1, "scene": "RocketScene", "save": "<the save file's text>",
//                  "sceneData": "<hash of the scenes and templates>", "screen": [540, 960]},
//   "frames": [
//   {"seconds": 0.0166, "events": [...]}
//   ,{"seconds": 0.0171}
//   ,{"events": [{"quit": true}]}
//   ]}
// "seed" is null when the session was not seeded, "save" null when there was no save file. Each
// frame lists what arrived in it, in order, before the frame of "seconds" (real time) ran; a last
// entry without "seconds" holds what arrived after the last frame. Events:
//   {"finger": "down"|"move"|"up", "id": 3, "at": [x, y]}      a finger (window pixels)
//   {"mouse": "move", "at": [x, y]}                              the mouse moved
//   {"mouse": "down"|"up", "button": 0, "at": [x, y]}            a mouse button (left 0)
//   (mouse events add "mirrorsFinger": true when the system made them from a touch)
//   {"background": true|false}                                   the application paused, resumed
//   {"back": true}                                               the back control (Escape) was used
//   {"quit": true}                                               the platform asked to quit
//   {"screen": [w, h]}                                           the window took this size
struct Recording {
    static constexpr int kFormat = 1;

    struct ScreenSize {
        int width;
        int height;
        bool operator==(const ScreenSize&) const = default;
    };
    using Event = std::variant<rt::InputChange, rt::Application::Notice, ScreenSize>;
    struct Frame {
        std::optional<float> seconds;
        std::vector<Event> events;
    };

    std::optional<unsigned> seed;
    std::string scene;
    std::optional<std::string> save;
    std::string sceneData;
    ScreenSize screen{0, 0};
    std::vector<Frame> frames;

    // Reads a recording, also one cut short; a malformed one is a rt::LoadError naming the place.
    static Recording Load(const std::string& file);
    static Recording Parse(const std::string& text, const std::string& source);

    // The first lines of the file, up to and with the opening of the frames.
    std::string HeaderText() const;
    // One frame's line; `first` for the first frame of the file.
    static std::string FrameText(const Frame& frame, bool first);
    static constexpr const char* kClosingText = "]}\n";

    // A hash of every scene and template file under `assetDirectory`: a replay with other scene
    // data is not the same game.
    static std::string SceneDataHash(const std::string& assetDirectory);
};
