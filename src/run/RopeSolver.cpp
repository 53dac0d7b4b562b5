#include "run/RopeSolver.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A vector shorter than this has no direction: its pair is left as it is in that pass.
constexpr float kShortestDirection = 1e-5f;

// One pair at a time: the same arithmetic as the vector lanes, for processors without them.
struct SingleLanes {
    static constexpr int kCount = 1;
    using Value = float;
    using Mask = bool;
    static Value Load(const float* p) { return *p; }
    static void Store(float* p, Value v) { *p = v; }
    static Value Splat(float x) { return x; }
    static Value Add(Value a, Value b) { return a + b; }
    static Value Sub(Value a, Value b) { return a - b; }
    static Value Mul(Value a, Value b) { return a * b; }
    static Value Div(Value a, Value b) { return a / b; }
    static Value Sqrt(Value v) { return std::sqrt(v); }
    static Value Abs(Value v) { return std::fabs(v); }
    static Value Select(Mask m, Value a, Value b) { return m ? a : b; }
    static Value KeepWhere(Mask m, Value v) { return m ? v : 0.0f; }
    static Mask Greater(Value a, Value b) { return a > b; }
    static Mask Less(Value a, Value b) { return a < b; }
    static Mask And(Mask a, Mask b) { return a && b; }
    static Mask Or(Mask a, Mask b) { return a || b; }
    static Value AddWhere(Mask m, Value a, Value b) { return m ? a + b : a; }
    static Value SubWhere(Mask m, Value a, Value b) { return m ? a - b : a; }
    static Mask Within(int lo, int hi) { return lo <= 0 && 0 <= hi; }
    static Value NextLane(Value, Value b) { return b; }
    static Value PreviousLane(Value a, Value) { return a; }
    static Value FirstEverywhere(Value a) { return a; }
    static Value WithFirstLane(Value, Value from) { return from; }
};

#if defined(__SSE2__)
// Four pairs at a time. Every operation is the correctly rounded one of the single lane.
struct WideLanes {
    static constexpr int kCount = 4;
    using Value = __m128;
    using Mask = __m128;
    static Value Load(const float* p) { return _mm_loadu_ps(p); }
    static void Store(float* p, Value v) { _mm_storeu_ps(p, v); }
    static Value Splat(float x) { return _mm_set1_ps(x); }
    static Value Add(Value a, Value b) { return _mm_add_ps(a, b); }
    static Value Sub(Value a, Value b) { return _mm_sub_ps(a, b); }
    static Value Mul(Value a, Value b) { return _mm_mul_ps(a, b); }
    static Value Div(Value a, Value b) { return _mm_div_ps(a, b); }
    static Value Sqrt(Value v) { return _mm_sqrt_ps(v); }
    static Value Abs(Value v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
    static Value Negate(Value v) { return _mm_xor_ps(_mm_set1_ps(-0.0f), v); }
    static Value Select(Mask m, Value a, Value b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }
    // Zero (+0) in the other lanes.
    static Value KeepWhere(Mask m, Value v) { return _mm_and_ps(m, v); }
    static Mask Greater(Value a, Value b) { return _mm_cmpgt_ps(a, b); }
    static Mask Less(Value a, Value b) { return _mm_cmplt_ps(a, b); }
    static Mask And(Mask a, Mask b) { return _mm_and_ps(a, b); }
    static Mask Or(Mask a, Mask b) { return _mm_or_ps(a, b); }
    // a + b in the lanes of m, a in the others, as a - (-b), which is exactly a + b: in the other
    // lanes -b becomes +0, whose subtraction leaves any value as it is, a zero of either sign
    // included.
    static Value AddWhere(Mask m, Value a, Value b) { return _mm_sub_ps(a, _mm_and_ps(m, Negate(b))); }
    // a - b in the lanes of m, a in the others, where b becomes +0.
    static Value SubWhere(Mask m, Value a, Value b) { return _mm_sub_ps(a, _mm_and_ps(m, b)); }
    // Lanes lo to hi.
    static Mask Within(int lo, int hi) {
        const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
        const __m128i below = _mm_cmplt_epi32(lane, _mm_set1_epi32(lo));
        const __m128i above = _mm_cmpgt_epi32(lane, _mm_set1_epi32(hi));
        return _mm_castsi128_ps(_mm_andnot_si128(_mm_or_si128(below, above), _mm_set1_epi32(-1)));
    }
    // (a1, a2, a3, b0)
    static Value NextLane(Value a, Value b) {
        const Value turned = _mm_move_ss(a, b);  // (b0, a1, a2, a3)
        return _mm_shuffle_ps(turned, turned, _MM_SHUFFLE(0, 3, 2, 1));
    }
    // (a3, b0, b1, b2)
    static Value PreviousLane(Value a, Value b) {
        const Value high = _mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 3, 3));  // (a3, a3, b0, b0)
        return _mm_shuffle_ps(high, b, _MM_SHUFFLE(2, 1, 2, 0));           // (a3, b0, b1, b2)
    }
    static Value FirstEverywhere(Value a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(0, 0, 0, 0)); }
    static Value WithFirstLane(Value v, Value from) { return _mm_move_ss(v, from); }
};
using DefaultLanes = WideLanes;
#else
using DefaultLanes = SingleLanes;
#endif

// The pairs of up to L::kCount lanes, first points (fx, fy), second points (sx, sy); lanes off
// `active` come back unchanged.
template <class L>
struct PairGroup {
    using V = typename L::Value;
    V firstX, firstY, secondX, secondY;

    void Correct(typename L::Mask active, V rest, V share) {
        const V dx = L::Sub(firstX, secondX), dy = L::Sub(firstY, secondY);
        const V dist = L::Sqrt(L::Add(L::Mul(dx, dx), L::Mul(dy, dy)));
        const V error = L::Abs(L::Sub(dist, rest));
        // Too long: the unit vector toward the first point; too short: away from it; at rest
        // length, or too short a vector to have a direction: none.
        const auto usable = L::Greater(dist, L::Splat(kShortestDirection));
        const auto longer = L::And(usable, L::Greater(dist, rest));
        const auto shorter = L::And(usable, L::Less(dist, rest));
        // Away from the first point is (second - first) / dist, picked before the one division:
        // where both points share a coordinate it is +0 / dist, not the -0 of -((first - second)
        // / dist).
        const auto moves = L::Or(longer, shorter);
        const V dirX = L::KeepWhere(moves, L::Div(L::Select(shorter, L::Sub(secondX, firstX), dx), dist));
        const V dirY = L::KeepWhere(moves, L::Div(L::Select(shorter, L::Sub(secondY, firstY), dy), dist));
        const V moveX = L::Mul(L::Mul(dirX, error), share), moveY = L::Mul(L::Mul(dirY, error), share);
        firstX = L::SubWhere(active, firstX, moveX);
        firstY = L::SubWhere(active, firstY, moveY);
        secondX = L::AddWhere(active, secondX, moveX);
        secondY = L::AddWhere(active, secondY, moveY);
    }
};

}  // namespace

RopeSolver::RopeSolver(int points) : points_(std::max(0, points)) {
    // Whole groups of lanes, and one more group: the last pair's group reads the group after it.
    constexpr int kLanes = DefaultLanes::kCount;
    const int evenPoints = (points_ + 1) / 2;
    const size_t size = static_cast<size_t>((evenPoints + kLanes - 1) / kLanes * kLanes + kLanes);
    for (auto* lane : {&evenX_, &evenY_, &oddX_, &oddY_})
        lane->assign(size, 0.0f);
}

void RopeSolver::SetPoint(int i, rt::Vec2 p) {
    const size_t j = static_cast<size_t>(i / 2);
    (i % 2 == 0 ? evenX_ : oddX_)[j] = p.x;
    (i % 2 == 0 ? evenY_ : oddY_)[j] = p.y;
}

rt::Vec2 RopeSolver::Point(int i) const {
    const size_t j = static_cast<size_t>(i / 2);
    return i % 2 == 0 ? rt::Vec2{evenX_[j], evenY_[j]} : rt::Vec2{oddX_[j], oddY_[j]};
}

void RopeSolver::Relax(rt::Vec2 anchor, float restLength, float share, int passes, Lanes lanes) {
    if (lanes == Lanes::Single)
        RelaxWith<SingleLanes>(anchor, restLength, share, passes);
    else
        RelaxWith<DefaultLanes>(anchor, restLength, share, passes);
}

template <class L>
void RopeSolver::RelaxWith(rt::Vec2 anchor, float restLength, float share, int passes) {
    if (points_ == 0 || passes <= 0) return;
    evenX_[0] = anchor.x;
    evenY_[0] = anchor.y;
    const int pairs = points_ - 1;
    constexpr int kLanes = L::kCount;
    using V = typename L::Value;
    const V rest = L::Splat(restLength), shared = L::Splat(share);
    const V anchorX = L::Splat(anchor.x), anchorY = L::Splat(anchor.y);
    // The first pair moves only point 1, by the whole correction.
    const V pinned = L::WithFirstLane(shared, L::Splat(1.0f));
    float* const ex = evenX_.data();
    float* const ey = evenY_.data();
    float* const ox = oddX_.data();
    float* const oy = oddY_.data();
    // Step t corrects pair i = t - 2p of every pass p: pairs of one parity, j = i / 2 running from
    // the latest pass's pair to the earliest's. Pair 2j joins even point j to odd point j; pair
    // 2j + 1 joins odd point j to even point j + 1. Groups of lanes start at whole multiples of
    // the lane count, so that every load finds the store it depends on at the same address.
    const int steps = pairs > 0 ? 2 * (passes - 1) + pairs : 0;
    for (int t = 0; t < steps; ++t) {
        const int parity = t % 2;
        if (pairs - 1 - parity < 0) continue;
        const int newestPass = t / 2;
        const int jLo = std::max(0, newestPass - (passes - 1));
        const int jHi = std::min(newestPass, (pairs - 1 - parity) / 2);
        const int first = jLo / kLanes * kLanes;
        if (parity == 0) {
            for (int j = first; j <= jHi; j += kLanes) {
                PairGroup<L> group{L::Load(ex + j), L::Load(ey + j), L::Load(ox + j), L::Load(oy + j)};
                group.Correct(L::Within(jLo - j, jHi - j), rest, j == 0 ? pinned : shared);
                if (j == 0) {
                    // Point 0 stays on the anchor: the first pair's correction of it is dropped.
                    group.firstX = L::WithFirstLane(group.firstX, anchorX);
                    group.firstY = L::WithFirstLane(group.firstY, anchorY);
                }
                L::Store(ex + j, group.firstX);
                L::Store(ey + j, group.firstY);
                L::Store(ox + j, group.secondX);
                L::Store(oy + j, group.secondY);
            }
            continue;
        }
        // The second points sit one lane on in the even points: each group reads them across two
        // stored groups and writes them back the same way, its last lane into the next group.
        V carryX = L::FirstEverywhere(L::Load(ex + first)), carryY = L::FirstEverywhere(L::Load(ey + first));
        int j = first;
        for (; j <= jHi; j += kLanes) {
            const V evenX = L::Load(ex + j), evenY = L::Load(ey + j);
            const V nextX = L::Load(ex + j + kLanes), nextY = L::Load(ey + j + kLanes);
            PairGroup<L> group{L::Load(ox + j), L::Load(oy + j), L::NextLane(evenX, nextX),
                               L::NextLane(evenY, nextY)};
            group.Correct(L::Within(jLo - j, jHi - j), rest, shared);
            L::Store(ox + j, group.firstX);
            L::Store(oy + j, group.firstY);
            L::Store(ex + j, L::PreviousLane(carryX, group.secondX));
            L::Store(ey + j, L::PreviousLane(carryY, group.secondY));
            carryX = group.secondX;
            carryY = group.secondY;
        }
        L::Store(ex + j, L::WithFirstLane(L::Load(ex + j), L::PreviousLane(carryX, carryX)));
        L::Store(ey + j, L::WithFirstLane(L::Load(ey + j), L::PreviousLane(carryY, carryY)));
    }
}
