#pragma once

#include <optional>
#include <string>

namespace rt {
class Engine;
}

// --screenshot FILE: a PNG of the frame --screenshot-at names, or of the session's last frame.
// A session that ends before that frame (a quit, or --screenshot-at past the end) leaves the
// picture of the world as it stopped. Without a file it does nothing.
class SessionScreenshot {
  public:
    SessionScreenshot(std::string file, std::optional<long> at) : file_(std::move(file)), at_(at) {}

    bool Asked() const { return !file_.empty(); }
    // Whether the picture is of `frame`; `last` when the session's limit ends at that frame.
    bool IsOf(long frame, bool last) const;
    // After `frame`, or with `sessionEnded` once the frames are over: writes the picture if it
    // is due and not taken yet. False, having said so, when it cannot be written.
    bool TakeIfDue(rt::Engine& engine, long frame, bool last, bool sessionEnded);

  private:
    std::string file_;
    std::optional<long> at_;
    bool taken_ = false;
};
