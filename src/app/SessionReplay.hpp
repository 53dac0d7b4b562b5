#pragma once

#include <filesystem>
#include <optional>

#include "app/Options.hpp"
#include "app/Recording.hpp"

// --replay FILE: plays a recorded session back exactly. The session takes the recording's seed,
// first scene, screen size and number of frames, and plays on the recorded save, copied into a
// directory of the replay's own (removed again with the replay), never on the player's own save.
class SessionReplay {
  public:
    // Reads the recording (a rt::LoadError if it cannot) and sets the session's options up as
    // recorded.
    explicit SessionReplay(Options& options);
    ~SessionReplay();
    SessionReplay(const SessionReplay&) = delete;
    SessionReplay& operator=(const SessionReplay&) = delete;

    // Feeds the game the events recorded before `frame` and gives that frame's length; none once
    // the recording is over, or when a recorded quit ends the session there.
    std::optional<float> BeginFrame(long frame) const;

  private:
    Recording recording_;
    std::filesystem::path dataDir_;
};
