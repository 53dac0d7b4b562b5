#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Random.hpp"
#include "runtime/core/RandomStream.hpp"

namespace {

// Draws worked out by hand from the algorithms (the Mersenne Twister's recurrence, Lemire's
// multiply-and-reject, the top 24 bits), independently of this code: the same in every build.
struct KnownDraws {
    std::string what;
    std::uint32_t seed;
    std::function<std::int64_t(rt::RandomStream&)> draw;
    std::vector<std::int64_t> expected;
};

class RandomStreamKnownDrawsTest : public ::testing::TestWithParam<KnownDraws> {};

TEST_P(RandomStreamKnownDrawsTest, GivesTheDrawsOfTheAlgorithm) {
    rt::RandomStream stream(GetParam().seed);
    std::vector<std::int64_t> drawn;
    for (size_t i = 0; i < GetParam().expected.size(); ++i)
        drawn.push_back(GetParam().draw(stream));
    EXPECT_EQ(drawn, GetParam().expected);
}

// A float of [0, 1) in 2^-24 steps, as its step count.
std::int64_t UnitSteps(rt::RandomStream& s) {
    return static_cast<std::int64_t>(s.Unit() * 0x1p24f);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RandomStreamKnownDrawsTest,
    ::testing::Values(
        KnownDraws{"raw32",
                   1,
                   [](rt::RandomStream& s) { return s.NextBits(); },
                   {1791095845, 4282876139, 3093770124, 4005303368}},
        KnownDraws{"below2pow24plus1",
                   1,
                   [](rt::RandomStream& s) { return s.Below((1u << 24) + 1); },
                   {6996468, 16729985, 12085040, 15645717}},
        KnownDraws{"belowSix", 1, [](rt::RandomStream& s) { return s.Below(6); }, {2, 5, 4, 5, 0, 0, 1, 5}},
        KnownDraws{
            "belowThousand", 42, [](rt::RandomStream& s) { return s.Below(1000); }, {374, 796, 950, 183}},
        // Nearly half the draws are rejected for this bound: 13 draws make these 6.
        KnownDraws{"belowHalfRangePlusOne",
                   3,
                   [](rt::RandomStream& s) { return s.Below((1u << 31) + 1); },
                   {1182829493, 1096993920, 938583369, 1924774757, 40261045, 269692412}},
        KnownDraws{
            "betweenSigned", 1, [](rt::RandomStream& s) { return s.Between(-5, 5); }, {-1, 4, 2, 4, -5, -4}},
        KnownDraws{"betweenWholeIntRange",
                   9,
                   [](rt::RandomStream& s) { return s.Between(INT_MIN, INT_MAX); },
                   {-2102926979, -582135461, 8051325, -3735052}},
        KnownDraws{"unitTopBits",
                   1,
                   UnitSteps,
                   {1791095845 >> 8, 4282876139 >> 8, 3093770124 >> 8, 4005303368 >> 8}}),
    [](const auto& info) { return info.param.what; });

TEST(RandomStreamTest, IsTheStandardMersenneTwister) {
    // The standard fixes the 10000th output of a default-seeded mt19937.
    rt::RandomStream stream;
    for (int i = 1; i < 10000; ++i)
        stream.NextBits();
    EXPECT_EQ(stream.NextBits(), 4123659995u);
}

TEST(RandomStreamTest, SeedingAgainRepeatsTheSequence) {
    rt::RandomStream stream(77);
    const std::array<std::uint32_t, 3> first{stream.Below(100), stream.Below(100), stream.NextBits()};
    stream.Seed(77);
    EXPECT_EQ((std::array<std::uint32_t, 3>{stream.Below(100), stream.Below(100), stream.NextBits()}), first);
}

TEST(RandomStreamTest, EmptyAndDegenerateRanges) {
    rt::RandomStream stream(5);
    EXPECT_EQ(stream.Below(0), 0u);
    EXPECT_EQ(stream.Below(1), 0u);
    EXPECT_EQ(stream.Between(4, 4), 4);
    EXPECT_EQ(stream.Between(4, -10), 4);
    EXPECT_EQ(stream.Closed(2.5f, 2.5f), 2.5f);
    // Ends given the wrong way round are taken the right way round.
    for (int i = 0; i < 1000; ++i) {
        const float v = stream.Closed(3.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 3.0f);
    }
}

// Every value of a small bound comes up about equally often: 100000 draws in 10 buckets, each
// within 5 % of its 10000 (about five standard deviations).
TEST(RandomStreamTest, SmallBoundsAreRoughlyUniform) {
    rt::RandomStream stream(2024);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t v = stream.Below(10);
        ASSERT_LT(v, 10u);
        ++counts[v];
    }
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
}

// A bound of 3 * 2^30 is where a plain remainder is at its worst: it would put three quarters of
// the draws below 2^31 rather than two thirds.
TEST(RandomStreamTest, LargeBoundsHaveNoRemainderBias) {
    rt::RandomStream stream(11);
    const std::uint32_t bound = 3u << 30;
    int below = 0;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint32_t v = stream.Below(bound);
        ASSERT_LT(v, bound);
        if (v < (1u << 31)) ++below;
    }
    EXPECT_NEAR(static_cast<double>(below) / kDraws, 2.0 / 3.0, 0.01);
}

TEST(RandomStreamTest, FloatsStayInTheirRangesAndFillThem) {
    rt::RandomStream stream(3);
    double unitSum = 0.0;
    float lowest = 1.0f, highest = 0.0f;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float u = stream.Unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        unitSum += u;
        const float c = stream.Closed(-2.0f, 6.0f);
        ASSERT_GE(c, -2.0f);
        ASSERT_LE(c, 6.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    EXPECT_NEAR(unitSum / kDraws, 0.5, 0.005);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

// The game's draws: a seed of 1 gives the first four floats of [0, 1] as the table above.
TEST(RandomTest, SeededGameDrawsAreTheStreamsDraws) {
    rt::Random::Seed(1);
    std::vector<float> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(rt::Random::Range(0.0f, 1.0f));
    const std::vector<float> expected{6996468 * 0x1p-24f, 16729985 * 0x1p-24f, 12085040 * 0x1p-24f,
                                      15645717 * 0x1p-24f};
    EXPECT_EQ(drawn, expected);
    rt::Random::Seed(1);
    EXPECT_EQ(rt::Random::Range(-5, 5), -1);
}

}  // namespace
