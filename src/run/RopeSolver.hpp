#pragma once

#include <cstddef>
#include <vector>

#include "runtime/core/Vec2.hpp"

// Holds a chain of points to the rest distance between neighbours: pass after pass, each pair
// (i, i + 1) from the anchored end on corrects its length error, point 0 stays on the anchor and
// leaves the whole correction of the first pair to point 1; the other pairs share theirs.
//
// The result is bit for bit that of running the passes one after another, pair by pair; only
// the order of independent work differs. Pair i of pass p needs pair i - 1 of the same pass and
// pair i + 1 of the pass before, so every pair with the same 2p + i can be corrected at once:
// their points do not overlap. Grouped that way the corrections run side by side in vector
// lanes instead of waiting on one another's square root and division.
class RopeSolver {
  public:
    // The widest vector lanes the processor has (eight where it has AVX2), four (SSE2), or one
    // pair at a time in the same order. Each gives the same bits.
    enum class Lanes { Widest, Four, Single };

    explicit RopeSolver(int points = 0);

    int PointCount() const { return points_; }
    // Inline: the rope moves every point in and out at each step.
    void SetPoint(int i, rt::Vec2 p) {
        const size_t j = static_cast<size_t>(i / 2);
        (i % 2 == 0 ? evenX_ : oddX_)[j] = p.x;
        (i % 2 == 0 ? evenY_ : oddY_)[j] = p.y;
    }
    rt::Vec2 Point(int i) const {
        const size_t j = static_cast<size_t>(i / 2);
        return i % 2 == 0 ? rt::Vec2{evenX_[j], evenY_[j]} : rt::Vec2{oddX_[j], oddY_[j]};
    }

    // `passes` passes with `anchor` for point 0, `restLength` between neighbours and `share` of a
    // pair's error moved by each of its two points.
    void Relax(rt::Vec2 anchor, float restLength, float share, int passes, Lanes lanes = Lanes::Widest);

  private:
    int points_ = 0;
    // The rows of RopeRows.
    std::vector<float> evenX_, evenY_, oddX_, oddY_;
};
