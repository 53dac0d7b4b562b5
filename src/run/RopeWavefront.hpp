#pragma once

#include "run/RopeRows.hpp"

// The rope's distance constraints worked through in wavefronts, for lanes of any width `L` (one
// pair, or a processor's vector of pairs): see RopeSolver for the order and why it gives the plain
// pass order's result bit for bit. The points are kept in four rows (even points' x and y, odd
// points' x and y, see RopeRows).
//
// Everything here depends on `L`, so that each width is compiled only where its lanes are defined,
// with that file's instruction set.
template <class L>
class RopeWavefront {
  public:
    static void Relax(RopeRows rows, float anchorX, float anchorY, float restLength, float share,
                      int passes) {
        if (rows.points == 0 || passes <= 0) return;
        rows.evenX[0] = anchorX;
        rows.evenY[0] = anchorY;
        const int pairs = rows.points - 1;
        const Constants k{L::Splat(restLength), L::Splat(share), L::Splat(anchorX), L::Splat(anchorY),
                          L::WithFirstLane(L::Splat(share), L::Splat(1.0f))};
        // Step t corrects pair i = t - 2p of every pass p: pairs of one parity, j = i / 2 running
        // from the latest pass's pair to the earliest's. Pair 2j joins even point j to odd point j;
        // pair 2j + 1 joins odd point j to even point j + 1. Groups of lanes start at whole
        // multiples of the lane count, so that every load finds the store it depends on at the
        // same address.
        const int steps = pairs > 0 ? 2 * (passes - 1) + pairs : 0;
        for (int t = 0; t < steps; ++t) {
            const int parity = t % 2;
            if (pairs - 1 - parity < 0) continue;
            const int newestPass = t / 2;
            const int jLo = Larger(0, newestPass - (passes - 1));
            const int jHi = Smaller(newestPass, (pairs - 1 - parity) / 2);
            if (parity == 0)
                EvenPairs(rows, jLo, jHi, k);
            else
                OddPairs(rows, jLo, jHi, k);
        }
    }

  private:
    using V = typename L::Value;
    using M = typename L::Mask;
    static constexpr int kLanes = L::kCount;
    // A vector shorter than this has no direction: its pair is left as it is in that pass.
    static constexpr float kShortestDirection = 1e-5f;

    struct Constants {
        V rest, share, anchorX, anchorY;
        // The first pair moves only point 1, by the whole correction.
        V pinned;
    };

    // The pairs of a group of lanes, first points (firstX, firstY), second points (secondX,
    // secondY); lanes off `active` come back unchanged.
    struct PairGroup {
        V firstX, firstY, secondX, secondY;

        void Correct(M active, V rest, V share) {
            const V dx = L::Sub(firstX, secondX), dy = L::Sub(firstY, secondY);
            const V dist = L::Sqrt(L::Add(L::Mul(dx, dx), L::Mul(dy, dy)));
            const V error = L::Abs(L::Sub(dist, rest));
            // Too long: the unit vector toward the first point; too short: away from it; at rest
            // length, or too short a vector to have a direction: none.
            const M usable = L::Greater(dist, L::Splat(kShortestDirection));
            const M longer = L::And(usable, L::Greater(dist, rest));
            const M shorter = L::And(usable, L::Less(dist, rest));
            // Away from the first point is (second - first) / dist, picked before the one
            // division: where both points share a coordinate it is +0 / dist, not the -0 of
            // -((first - second) / dist).
            const M moves = L::Or(longer, shorter);
            const V dirX = L::KeepWhere(moves, L::Div(L::Select(shorter, L::Sub(secondX, firstX), dx), dist));
            const V dirY = L::KeepWhere(moves, L::Div(L::Select(shorter, L::Sub(secondY, firstY), dy), dist));
            const V moveX = L::Mul(L::Mul(dirX, error), share), moveY = L::Mul(L::Mul(dirY, error), share);
            firstX = L::SubWhere(active, firstX, moveX);
            firstY = L::SubWhere(active, firstY, moveY);
            secondX = L::AddWhere(active, secondX, moveX);
            secondY = L::AddWhere(active, secondY, moveY);
        }
    };

    static int Larger(int a, int b) { return a > b ? a : b; }
    static int Smaller(int a, int b) { return a < b ? a : b; }

    static void EvenPairs(RopeRows r, int jLo, int jHi, const Constants& k) {
        for (int j = jLo / kLanes * kLanes; j <= jHi; j += kLanes) {
            PairGroup group{L::Load(r.evenX + j), L::Load(r.evenY + j), L::Load(r.oddX + j),
                            L::Load(r.oddY + j)};
            group.Correct(L::Within(jLo - j, jHi - j), k.rest, j == 0 ? k.pinned : k.share);
            if (j == 0) {
                // Point 0 stays on the anchor: the first pair's correction of it is dropped.
                group.firstX = L::WithFirstLane(group.firstX, k.anchorX);
                group.firstY = L::WithFirstLane(group.firstY, k.anchorY);
            }
            L::Store(r.evenX + j, group.firstX);
            L::Store(r.evenY + j, group.firstY);
            L::Store(r.oddX + j, group.secondX);
            L::Store(r.oddY + j, group.secondY);
        }
    }

    // The second points sit one lane on in the even points: each group reads them across two
    // stored groups and writes them back the same way, its last lane into the next group.
    static void OddPairs(RopeRows r, int jLo, int jHi, const Constants& k) {
        const int first = jLo / kLanes * kLanes;
        V carryX = L::FirstEverywhere(L::Load(r.evenX + first));
        V carryY = L::FirstEverywhere(L::Load(r.evenY + first));
        int j = first;
        for (; j <= jHi; j += kLanes) {
            const V evenX = L::Load(r.evenX + j), evenY = L::Load(r.evenY + j);
            const V nextX = L::Load(r.evenX + j + kLanes), nextY = L::Load(r.evenY + j + kLanes);
            PairGroup group{L::Load(r.oddX + j), L::Load(r.oddY + j), L::NextLane(evenX, nextX),
                            L::NextLane(evenY, nextY)};
            group.Correct(L::Within(jLo - j, jHi - j), k.rest, k.share);
            L::Store(r.oddX + j, group.firstX);
            L::Store(r.oddY + j, group.firstY);
            L::Store(r.evenX + j, L::PreviousLane(carryX, group.secondX));
            L::Store(r.evenY + j, L::PreviousLane(carryY, group.secondY));
            carryX = group.secondX;
            carryY = group.secondY;
        }
        L::Store(r.evenX + j, L::WithFirstLane(L::Load(r.evenX + j), L::PreviousLane(carryX, carryX)));
        L::Store(r.evenY + j, L::WithFirstLane(L::Load(r.evenY + j), L::PreviousLane(carryY, carryY)));
    }
};
