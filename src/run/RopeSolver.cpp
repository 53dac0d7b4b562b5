#include "run/RopeSolver.hpp"

#include "run/RopeLanesAvx2.hpp"
#include "run/RopeWavefront.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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

}  // namespace

RopeSolver::RopeSolver(int points) : points_(std::max(0, points)) {
    // Whole groups of the widest lanes, and one more group: the last pair's group reads the group
    // after it.
    constexpr int kLanes = RopeLanesAvx2::kCount;
    const int evenPoints = (points_ + 1) / 2;
    const size_t size = static_cast<size_t>((evenPoints + kLanes - 1) / kLanes * kLanes + kLanes);
    for (auto* lane : {&evenX_, &evenY_, &oddX_, &oddY_})
        lane->assign(size, 0.0f);
}

void RopeSolver::Relax(rt::Vec2 anchor, float restLength, float share, int passes, Lanes lanes) {
    const RopeRows rows{evenX_.data(), evenY_.data(), oddX_.data(), oddY_.data(), points_};
    if (lanes == Lanes::Widest && RopeLanesAvx2::Available())
        RopeLanesAvx2::Relax(rows, anchor.x, anchor.y, restLength, share, passes);
    else if (lanes == Lanes::Single)
        RopeWavefront<SingleLanes>::Relax(rows, anchor.x, anchor.y, restLength, share, passes);
    else
        RopeWavefront<DefaultLanes>::Relax(rows, anchor.x, anchor.y, restLength, share, passes);
}
