#include "run/RopeLanesAvx2.hpp"

#if defined(__AVX2__)
#include <immintrin.h>

#include "run/RopeWavefront.hpp"

namespace {

// Eight pairs at a time. Every operation is the correctly rounded one of a single pair; nothing
// is fused (the file is built without FMA).
struct EightLanes {
    static constexpr int kCount = 8;
    using Value = __m256;
    using Mask = __m256;
    static Value Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, Value v) { _mm256_storeu_ps(p, v); }
    static Value Splat(float x) { return _mm256_set1_ps(x); }
    static Value Add(Value a, Value b) { return _mm256_add_ps(a, b); }
    static Value Sub(Value a, Value b) { return _mm256_sub_ps(a, b); }
    static Value Mul(Value a, Value b) { return _mm256_mul_ps(a, b); }
    static Value Div(Value a, Value b) { return _mm256_div_ps(a, b); }
    static Value Sqrt(Value v) { return _mm256_sqrt_ps(v); }
    static Value Abs(Value v) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), v); }
    static Value Negate(Value v) { return _mm256_xor_ps(_mm256_set1_ps(-0.0f), v); }
    static Value Select(Mask m, Value a, Value b) { return _mm256_blendv_ps(b, a, m); }
    // Zero (+0) in the other lanes.
    static Value KeepWhere(Mask m, Value v) { return _mm256_and_ps(m, v); }
    static Mask Greater(Value a, Value b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static Mask Less(Value a, Value b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
    static Mask And(Mask a, Mask b) { return _mm256_and_ps(a, b); }
    static Mask Or(Mask a, Mask b) { return _mm256_or_ps(a, b); }
    // a + b in the lanes of m, a in the others, as a - (-b), which is exactly a + b: in the other
    // lanes -b becomes +0, whose subtraction leaves any value as it is, a zero of either sign
    // included.
    static Value AddWhere(Mask m, Value a, Value b) { return _mm256_sub_ps(a, _mm256_and_ps(m, Negate(b))); }
    // a - b in the lanes of m, a in the others, where b becomes +0.
    static Value SubWhere(Mask m, Value a, Value b) { return _mm256_sub_ps(a, _mm256_and_ps(m, b)); }
    // Lanes lo to hi.
    static Mask Within(int lo, int hi) {
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i below = _mm256_cmpgt_epi32(_mm256_set1_epi32(lo), lane);
        const __m256i above = _mm256_cmpgt_epi32(lane, _mm256_set1_epi32(hi));
        return _mm256_castsi256_ps(_mm256_andnot_si256(_mm256_or_si256(below, above), _mm256_set1_epi32(-1)));
    }
    // (a1, ..., a7, b0)
    static Value NextLane(Value a, Value b) {
        const Value turned = _mm256_permutevar8x32_ps(a, _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0));
        return _mm256_blend_ps(turned, FirstEverywhere(b), 0x80);
    }
    // (a7, b0, ..., b6)
    static Value PreviousLane(Value a, Value b) {
        const Value turned = _mm256_permutevar8x32_ps(b, _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6));
        return _mm256_blend_ps(turned, _mm256_permutevar8x32_ps(a, _mm256_set1_epi32(7)), 0x01);
    }
    static Value FirstEverywhere(Value a) { return _mm256_broadcastss_ps(_mm256_castps256_ps128(a)); }
    static Value WithFirstLane(Value v, Value from) { return _mm256_blend_ps(v, from, 0x01); }
};

}  // namespace

bool RopeLanesAvx2::Available() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

void RopeLanesAvx2::Relax(RopeRows rows, float anchorX, float anchorY, float restLength, float share,
                          int passes) {
    RopeWavefront<EightLanes>::Relax(rows, anchorX, anchorY, restLength, share, passes);
}

#else

bool RopeLanesAvx2::Available() {
    return false;
}

void RopeLanesAvx2::Relax(RopeRows, float, float, float, float, int) {}

#endif
