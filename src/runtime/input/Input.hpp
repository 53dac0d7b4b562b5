#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/core/Vec2.hpp"

union SDL_Event;

namespace rt {

// One finger on the screen. Positions are window pixels, y down.
struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;
};

// A change of the pointer that drives the pointer events: the first finger down, or the left
// mouse button while no finger is down ("first touch wins").
struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
    int pointerId;  // PointerSample::kMouse, or 0 for the first finger
    static constexpr int kMouse = -1;
};

// One change of mouse or touch state as it reached Input, from the window or a script: what a
// recording of a session keeps and its replay feeds back.
struct InputChange {
    enum class Kind { FingerDown, FingerMove, FingerUp, MouseMove, MouseButton };
    Kind kind = Kind::MouseMove;
    std::int64_t fingerId = 0;   // the finger kinds
    int button = 0;              // MouseButton: left 0, right 1, middle 2
    bool down = false;           // MouseButton
    bool mirrorsFinger = false;  // the mouse kinds
    Vec2 position;               // window pixels

    bool operator==(const InputChange&) const = default;
};

// The state of mouse and touch, fed from the window's SDL events (or a scripted run), and the
// queue of pointer changes the event system turns into pointer events each frame.
class Input {
  public:
    static int TouchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index) { return touches_.at(static_cast<size_t>(index)); }
    static Vec2 MousePosition() { return mousePosition_; }
    static bool GetMouseButton(int button);

    static void HandleSdlEvent(const SDL_Event& event);

    // The same state changes, for scripted play.
    static void FingerDown(std::int64_t fingerId, Vec2 position);
    static void FingerMove(std::int64_t fingerId, Vec2 position);
    static void FingerUp(std::int64_t fingerId, Vec2 position);
    // A mouse that mirrors a finger moves the cursor but makes no pointer changes of its own.
    static void MouseMove(Vec2 position, bool mirrorsFinger = false);
    static void MouseButton(int button, bool down, Vec2 position, bool mirrorsFinger = false);

    // Any of the changes above.
    static void Apply(const InputChange& change);
    // Hears every change as it is applied; none to stop.
    static void SetObserver(std::function<void(const InputChange&)> observer) {
        observer_ = std::move(observer);
    }

    // The changes since the last call, in order, into `taken` (emptied first); the two lists trade
    // places, so that neither allocates once both have the capacity.
    static void TakePointerSamples(std::vector<PointerSample>& taken);
    static void Reset();

  private:
    static void MoveFinger(std::int64_t fingerId, Vec2 position);
    enum class Driver { None, Mouse, Finger };
    static constexpr int kFingerPointer = 0;
    // Samples each of the lists that trade places holds without growing; fingers down at once.
    static constexpr std::size_t kSamplesPerFrameRoom = 16;
    static constexpr std::size_t kFingersRoom = 10;
    static void Sample(PointerSample::Kind kind, Vec2 position, int pointerId);

    static inline std::vector<Touch> touches_;
    static inline Vec2 mousePosition_;
    static inline std::uint32_t mouseButtons_ = 0;
    static inline Driver driver_ = Driver::None;
    static inline std::int64_t drivingFinger_ = 0;
    static inline std::vector<PointerSample> samples_;
    static inline std::function<void(const InputChange&)> observer_;
};

}  // namespace rt
