#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/core/RandomStream.hpp"
#include "runtime/core/Trig.hpp"

namespace {

// Angles over the range the game turns things through, and float bit patterns drawn at random
// up to a million radians.
std::vector<float> Angles() {
    std::vector<float> angles;
    for (float a = -20.0f; a < 20.0f; a += 0.00137f)
        angles.push_back(a);
    rt::RandomStream random(8);
    while (angles.size() < 60000) {
        const float a = std::bit_cast<float>(random.NextBits());
        if (std::isfinite(a) && std::abs(a) < 1.0e6f) angles.push_back(a);
    }
    return angles;
}

// How many floats apart two floats of the same sign are.
std::int64_t UlpsApart(float a, float b) {
    const auto ia = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(a));
    const auto ib = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(b));
    return std::abs(ia - ib);
}

TEST(TrigTest, IsWithinALastPlaceOfTheTrueValueAndNearlyAlwaysTheNearestFloat) {
    int nearest = 0, total = 0;
    for (float a : Angles()) {
        float s, c;
        rt::Trig::SinCos(a, s, c);
        // The double functions are accurate far beyond a float's last place.
        const auto trueSine = static_cast<float>(std::sin(static_cast<double>(a)));
        const auto trueCosine = static_cast<float>(std::cos(static_cast<double>(a)));
        if (std::signbit(s) == std::signbit(trueSine)) {
            ASSERT_LE(UlpsApart(s, trueSine), 1) << a;
        }
        if (std::signbit(c) == std::signbit(trueCosine)) {
            ASSERT_LE(UlpsApart(c, trueCosine), 1) << a;
        }
        ASSERT_NEAR(s, trueSine, 1e-7f) << a;
        ASSERT_NEAR(c, trueCosine, 1e-7f) << a;
        nearest += (s == trueSine) + (c == trueCosine);
        total += 2;
    }
    EXPECT_GT(nearest, total - total / 10000);
}

TEST(TrigTest, ExactWhereTheValueIs) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rt::Trig::Sin(0.0f)), 0u);
    EXPECT_TRUE(std::signbit(rt::Trig::Sin(-0.0f)));
    EXPECT_EQ(rt::Trig::Cos(0.0f), 1.0f);
    EXPECT_EQ(rt::Trig::Sin(1e-30f), 1e-30f);
    EXPECT_TRUE(std::isnan(rt::Trig::Sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(rt::Trig::Cos(-std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(rt::Trig::Sin(std::numeric_limits<float>::quiet_NaN())));
    // Beyond the exact reduction: less accurate, still a sine.
    const float huge = rt::Trig::Sin(3.0e38f);
    EXPECT_LE(std::abs(huge), 1.0f);
}

// The bits of 60000 sines and cosines, folded into one number (FNV-1a): the same in every build,
// since the algorithm uses only exactly rounded double arithmetic. GCC with libstdc++, Clang with
// libc++ and emscripten gave this number; a compiler that fused a multiply and an add, or a
// library routine slipping in, would change it.
constexpr std::uint64_t kExpectedHash = 7731351285942498111ull;

TEST(TrigTest, GivesTheSameBitsInEveryBuild) {
    std::uint64_t hash = 14695981039346656037ull;
    for (float a : Angles()) {
        float s, c;
        rt::Trig::SinCos(a, s, c);
        for (float v : {s, c}) {
            hash ^= std::bit_cast<std::uint32_t>(v);
            hash *= 1099511628211ull;
        }
    }
    EXPECT_EQ(hash, kExpectedHash);
}

// The program's sinf, cosf and sincosf are Trig's, and Box2D, a library of its own, turns its
// bodies with them.
TEST(TrigTest, TheProgramsFloatSineAndBox2DsRotationsAreTrigs) {
    float (*volatile sine)(float) = &sinf;
    float (*volatile cosine)(float) = &cosf;
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    int checked = 0;
    for (float a : Angles()) {
        if (std::abs(a) > 100.0f) continue;
        ASSERT_EQ(sine(a), rt::Trig::Sin(a)) << a;
        ASSERT_EQ(cosine(a), rt::Trig::Cos(a)) << a;
        body->SetTransform(b2Vec2(0.0f, 0.0f), a);
        ASSERT_EQ(body->GetTransform().q.s, rt::Trig::Sin(a)) << a;
        ASSERT_EQ(body->GetTransform().q.c, rt::Trig::Cos(a)) << a;
        ++checked;
    }
    EXPECT_GT(checked, 20000);
}

}  // namespace
