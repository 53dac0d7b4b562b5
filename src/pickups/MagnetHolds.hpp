#pragma once

#include <array>
#include <cstddef>

namespace rt {
class Rigidbody2D;
}  // namespace rt

// How long a magnet has held each collectable in its field, so that it holds none for ever: one it
// could not bring to the rocket (resting where it touches nothing that takes it) is let go once
// kMostSeconds have passed, and stays let go while it is in the field. A body counts as held while
// it is seen in the field at least every kGapSeconds. Room for kRoom bodies at once, kept from the
// start, so that holding allocates nothing; a body beyond them is pulled without a limit.
class MagnetHolds {
  public:
    static constexpr double kMostSeconds = 4.0;
    static constexpr double kGapSeconds = 0.1;
    static constexpr std::size_t kRoom = 16;

    enum class Verdict { Pull, LetGoNow, LetGo };

    // What to do with the body seen in the field at game time `now`.
    Verdict Hold(const rt::Rigidbody2D& body, double now);

  private:
    struct Entry {
        const rt::Rigidbody2D* body = nullptr;
        double since = 0.0;
        double seen = 0.0;
        bool letGo = false;
    };
    Entry* Find(const rt::Rigidbody2D& body, double now);

    std::array<Entry, kRoom> entries{};
};
