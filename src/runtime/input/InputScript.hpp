#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Vec2.hpp"
#include "runtime/input/Input.hpp"

namespace rt {

// Timed pointer events for reproducible play (--input FILE), played as one finger through Input
// and the event system, exactly as a real finger would be, and the application's background
// notices, played through the application as a window's would be.
//
// The file is JSON: {"events": [event, ...]}. Every event has "at", its time in seconds of real
// time from the start of the run (time runs on while the game is paused), and one action. Points
// are [x, y] in reference pixels of the game view: 1080 x 1920, origin at the top left, y down,
// the same space as the UI's reference resolution, so a script fits any window size.
//   {"at": 1.0, "down": [540, 1500]}     the finger touches the screen
//   {"at": 1.2, "move": [600, 1400]}     the finger, still down, is now here
//   {"at": 1.5, "up": [600, 1400]}       the finger is lifted
//   {"at": 2.0, "tap": [540, 960]}       down and up at the same point in the same frame (a click)
//   {"at": 3.0, "drag": [[540, 1500], [200, 1300], [900, 1300]], "duration": 2.0}
//       down at the first point, moves along the straight legs through the others at an even
//       speed, one every "every" seconds (default 1/60), up at the last point "duration" seconds
//       after the start.
//   {"at": 4.0, "background": true}      the application goes to the background (a phone's home
//                                        button, a window losing focus); false brings it back
//   {"at": 5.0, "back": true}            the back control is used (Escape, a phone's back button)
// An event plays in the first frame whose real time has reached its "at"; events of one frame
// play in the order of their times, then of the file. A malformed file is a LoadError naming
// the place in it.
class InputScript {
  public:
    static constexpr std::int64_t kFingerId = -1;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // A pointer sample; with `background` set the application going to the background (true) or
    // coming back (false) instead, with `back` set the back control.
    struct Step {
        double at;
        PointerSample::Kind kind;
        Vec2 point;  // reference pixels
        std::optional<bool> background = std::nullopt;
        bool back = false;
    };

    static InputScript Load(const std::string& file);
    static InputScript Parse(const std::string& jsonText, const std::string& source);

    const std::vector<Step>& Steps() const { return steps_; }
    bool Finished() const { return next_ >= steps_.size(); }
    // Feeds Input (and the application) every step due by the given seconds since the start that has not
    // played yet.
    void PlayUntil(double seconds);
    // A point of the reference space in window pixels, through the letterboxed game view. The
    // point is first rounded to the view grid, so that Screen::ToViewPoint reads it back exactly in
    // a window of any size.
    static Vec2 ToScreen(Vec2 reference);

  private:
    static InputScript Read(const nlohmann::json& data, const std::string& source);

    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace rt
