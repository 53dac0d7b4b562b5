/*
 * Compares RopeSolver::Relax with PlainPasses, a direct pair-by-pair reference, and demands
 * identical float bits. StartingPoints builds one set of points from a fixed seed, and both sides
 * start from copies of it. Each case then goes through four rounds in which the reference and the
 * solver get the same anchor, and neither is reset between rounds, so the result of one round is
 * the input of the next. This repeats from fresh points for each kind of lanes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "run/RopeSolver.hpp"
#include "runtime/core/RandomStream.hpp"

namespace {

// The passes as the rope is described: one after another, pair by pair, point 0 set to the
// anchor at the start of each pass.
void PlainPasses(std::vector<rt::Vec2>& p, rt::Vec2 anchor, float rest, float share, int passes) {
    // With at least one pass, p must hold at least one point, since point 0 is written before the
    // pairs are walked.
    for (int pass = 0; pass < passes; ++pass) {
        p[0] = anchor;
        // The order of the pairs is part of the result: pair i reads point i as pair i - 1 has
        // just left it. Writing i + 1 < size, not i < size - 1, also keeps the unsigned arithmetic
        // from wrapping on an empty vector.
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            rt::Vec2& first = p[i];
            rt::Vec2& second = p[i + 1];
            const float dist = (first - second).Magnitude();
            const float error = std::fabs(dist - rest);
            rt::Vec2 direction;
            // A stretched pair gets a direction from second to first, a compressed one the
            // reverse, so the same two updates below either pull the points together or push them
            // apart.
            if (dist > rest)
                direction = (first - second).Normalized();
            else if (dist < rest)
                direction = (second - first).Normalized();
            const rt::Vec2 change = direction * error;
            // Point 0 is held by the anchor, so point 1 takes the whole error whatever the share.
            // With rest 0.25 and distance 0.35, point 1 moves by 0.1, while in a later pair with
            // share 0.5 both points move by 0.05.
            if (i == 0) {
                second += change;
            } else {
                first -= change * share;
                second += change * share;
            }
        }
    }
}

// The points include the anchor, so 35 points make 34 pairs.
struct RelaxCase {
    std::string name;
    int points;
    int passes;
    float rest;
    float share;
    // How the points start: scattered, on a vertical line at x = -0 with `spacing` between them
    // (signs of zeros survive some corrections there), or heaped on one spot.
    enum class Start { Scattered, Line, Heaped } start;
    // Read only for Start::Line. A spacing equal to rest starts the rope with nothing to correct.
    float spacing = 0.0f;
};

std::vector<rt::Vec2> StartingPoints(const RelaxCase& c, unsigned seed) {
    rt::RandomStream random(seed);
    const auto spread = [&random] { return random.Closed(-3.0f, 3.0f); };
    std::vector<rt::Vec2> points;
    for (int i = 0; i < c.points; ++i) {
        switch (c.start) {
            case RelaxCase::Start::Scattered:
                // Braces evaluate from left to right, so x is drawn before y and a seed gives the
                // same points with each compiler.
                points.push_back({spread(), spread()});
                break;
            case RelaxCase::Start::Line:
                points.push_back({-0.0f, -c.spacing * static_cast<float>(i)});
                break;
            case RelaxCase::Start::Heaped:
                points.push_back({0.5f, 0.5f});
                break;
        }
    }
    return points;
}

// Comparing floats with == would accept 0.0 for -0.0 and reject a NaN against itself; the bit
// patterns tell the first two apart.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

class RopeSolverTest : public ::testing::TestWithParam<RelaxCase> {};

// Bit for bit, signs of zeros included, with every kind of lanes, over repeated relaxations of
// a rope whose anchor keeps moving.
TEST_P(RopeSolverTest, GivesExactlyThePlainPassOrdersResult) {
    const RelaxCase& c = GetParam();
    for (RopeSolver::Lanes lanes :
         {RopeSolver::Lanes::Widest, RopeSolver::Lanes::Four, RopeSolver::Lanes::Single}) {
        std::vector<rt::Vec2> expected = StartingPoints(c, 7);
        RopeSolver solver(c.points);
        for (int i = 0; i < c.points; ++i)
            solver.SetPoint(i, expected[static_cast<size_t>(i)]);
        // The first round pins point 0 where it already stands, so only the distances between the
        // points cause corrections there.
        rt::Vec2 anchor = c.points > 0 ? expected[0] : rt::Vec2{};
        for (int round = 0; round < 4; ++round) {
            PlainPasses(expected, anchor, c.rest, c.share, c.passes);
            solver.Relax(anchor, c.rest, c.share, c.passes, lanes);
            for (int i = 0; i < c.points; ++i) {
                const rt::Vec2 got = solver.Point(i);
                const rt::Vec2 want = expected[static_cast<size_t>(i)];
                ASSERT_EQ(Bits(got.x), Bits(want.x))
                    << "round " << round << " point " << i << ": " << got.x << " instead of " << want.x;
                ASSERT_EQ(Bits(got.y), Bits(want.y))
                    << "round " << round << " point " << i << ": " << got.y << " instead of " << want.y;
            }
            // This step is about 0.43 long. It gives the next round something to correct even for
            // the rope that began at rest.
            anchor += {0.37f, -0.21f};
        }
    }
}

using Start = RelaxCase::Start;
// The last argument takes the test names from the cases, so each name must be unique and made of
// letters, digits or underscores. The sizes put passes on both sides of the pair count: 8 pairs
// with 50 passes, 39 pairs with 3.
INSTANTIATE_TEST_SUITE_P(
    Ropes, RopeSolverTest,
    ::testing::Values(RelaxCase{"TheGamesRope", 35, 50, 0.25f, 0.5f, Start::Scattered},
                      RelaxCase{"TheGamesRopeAtRest", 35, 50, 0.25f, 0.5f, Start::Line, 0.25f},
                      RelaxCase{"TheGamesRopeCompressed", 35, 50, 0.25f, 0.5f, Start::Line, 0.2f},
                      RelaxCase{"TheGamesRopeStretched", 35, 50, 0.25f, 0.5f, Start::Line, 0.3f},
                      RelaxCase{"OnePass", 35, 1, 0.25f, 0.5f, Start::Scattered},
                      RelaxCase{"TwoPasses", 35, 2, 0.25f, 0.5f, Start::Scattered},
                      RelaxCase{"MorePassesThanPairs", 9, 50, 0.4f, 0.3f, Start::Scattered},
                      RelaxCase{"MorePairsThanPasses", 40, 3, 0.1f, 0.5f, Start::Scattered},
                      RelaxCase{"OnlyTheFirstPairCorrects", 35, 50, 0.25f, 0.0f, Start::Scattered},
                      RelaxCase{"WholeCorrections", 12, 20, 0.25f, 1.0f, Start::Scattered},
                      RelaxCase{"HeapedPointsHaveNoDirection", 35, 50, 0.25f, 0.5f, Start::Heaped},
                      RelaxCase{"RestBelowTheShortestDirection", 8, 6, 1e-6f, 0.5f, Start::Heaped},
                      RelaxCase{"OnePair", 2, 5, 0.25f, 0.5f, Start::Scattered},
                      RelaxCase{"ThreePoints", 3, 5, 0.25f, 0.5f, Start::Scattered},
                      RelaxCase{"EvenPointCount", 36, 50, 0.25f, 0.5f, Start::Scattered},
                      RelaxCase{"OnlyTheAnchor", 1, 5, 0.25f, 0.5f, Start::Scattered}),
    [](const ::testing::TestParamInfo<RelaxCase>& info) { return info.param.name; });

}  // namespace
