#include "progress/FloatText.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct TextCase {
    float value;
    std::string text;
};

class FloatTextShortestTest : public testing::TestWithParam<TextCase> {};

// Whole numbers keep their ".0" as in the save file ("Value":100.0); fractions take no digit more than
// the float needs, not the digits of its binary expansion as a double (0.1f is 0.100000001490116...).
TEST_P(FloatTextShortestTest, WritesTheShortestTextInTheSaveFileForm) {
    EXPECT_EQ(FloatText::Shortest(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FloatTextShortestTest,
                         testing::Values(TextCase{100.0f, "100.0"}, TextCase{400.0f, "400.0"},
                                         TextCase{0.0f, "0.0"}, TextCase{-0.0f, "-0.0"},
                                         TextCase{0.1f, "0.1"}, TextCase{-6.0206f, "-6.0206"},
                                         TextCase{1.0f / 3.0f, "0.33333334"},
                                         TextCase{16777216.0f, "16777216.0"}, TextCase{1e20f, "1e+20"},
                                         TextCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                                         TextCase{std::numeric_limits<float>::denorm_min(), "1e-45"}));

float ReadBack(const std::string& text) {
    return FloatText::FromJsonNumber(nlohmann::json::parse(text).get<double>());
}

// A sweep across every exponent and sign, through the real JSON reader, compared bit for bit.
TEST(FloatTextTest, EveryTextReadsBackToTheSameBits) {
    int checked = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        const std::string text = FloatText::Shortest(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack(text)), bits) << text;
        ++checked;
    }
    EXPECT_GT(checked, 60000);
}

TEST(FloatTextTest, RefusesValuesJsonCannotHold) {
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(FloatText::ToJsonNumber(value), std::domain_error) << value;
    }
}

// The largest float's own text lies a little above it and must still be accepted; half a step further
// the nearest float would be an infinity.
TEST(FloatTextTest, ReadsUpToTheEdgeOfTheFloatRange) {
    EXPECT_EQ(ReadBack("3.4028235e+38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ReadBack("-3.4028235e+38"), -std::numeric_limits<float>::max());
    EXPECT_THROW(ReadBack("3.4028236e+38"), std::out_of_range);
    EXPECT_THROW(ReadBack("-1e39"), std::out_of_range);
    EXPECT_THROW(FloatText::FromJsonNumber(std::numeric_limits<double>::infinity()), std::out_of_range);
}

}  // namespace
