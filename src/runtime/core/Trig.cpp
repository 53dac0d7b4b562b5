#include "runtime/core/Trig.hpp"

#include <cmath>

namespace rt {
namespace {

// pi/2 as the sum of three doubles, the first two of 30 significant bits each, so that k times
// either is exact for every quadrant count k below 2^23 (Cody and Waite's reduction).
constexpr double kHalfPi1 = 0x1.921fb548p+0;
constexpr double kHalfPi2 = -0x1.de973dc8p-31;
constexpr double kHalfPi3 = -0x1.9d9cceba3f91fp-62;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Taylor series about 0, enough terms that on |r| <= pi/4 the error (below 3e-14) is far under a
// float's last place.
double SinNearZero(double r) {
    const double r2 = r * r;
    double p = 1.0 / 6227020800.0;  // 1/13!
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosNearZero(double r) {
    const double r2 = r * r;
    double p = 1.0 / 87178291200.0;  // 1/14!
    p = p * r2 - 1.0 / 479001600.0;
    p = p * r2 + 1.0 / 3628800.0;
    p = p * r2 - 1.0 / 40320.0;
    p = p * r2 + 1.0 / 720.0;
    p = p * r2 - 1.0 / 24.0;
    p = p * r2 + 0.5;
    return 1.0 - r2 * p;
}

// x = k pi/2 + r with |r| <= pi/4 (a hair more where k rounds the other way); the quadrant is
// k mod 4. Beyond the reach of the exact products (|k| >= 2^23, some thirteen million radians,
// which no angle of the game comes near) x is first brought below 2 pi by an exact remainder:
// the result is then less accurate but still the same bits everywhere.
struct Reduced {
    double r;
    int quadrant;
};

constexpr double kExactReach = 0x1p22;
constexpr double kTwoPi = 4.0 * kHalfPi1;

Reduced Reduce(double x) {
    if (std::abs(x) > kExactReach) x = std::fmod(x, kTwoPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double quadrant = std::fmod(k, 4.0);  // exact, -3 to 3
    return {r, (static_cast<int>(quadrant) + 4) % 4};
}

}  // namespace

void Trig::SinCos(float radians, float& sine, float& cosine) {
    if (!std::isfinite(radians)) {
        sine = cosine = radians - radians;  // NaN
        return;
    }
    // The reduction's sums would turn -0 into +0.
    if (radians == 0.0f) {
        sine = radians;
        cosine = 1.0f;
        return;
    }
    const Reduced x = Reduce(radians);
    const double s = SinNearZero(x.r), c = CosNearZero(x.r);
    switch (x.quadrant) {
        case 0:
            sine = static_cast<float>(s), cosine = static_cast<float>(c);
            break;
        case 1:
            sine = static_cast<float>(c), cosine = static_cast<float>(-s);
            break;
        case 2:
            sine = static_cast<float>(-s), cosine = static_cast<float>(-c);
            break;
        default:
            sine = static_cast<float>(-c), cosine = static_cast<float>(s);
            break;
    }
}

float Trig::Sin(float radians) {
    float s, c;
    SinCos(radians, s, c);
    return s;
}

float Trig::Cos(float radians) {
    float s, c;
    SinCos(radians, s, c);
    return c;
}

}  // namespace rt
