#include "common/FloatText.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct TextCase {
    float value;
    std::string text;
};

void PrintTo(const TextCase& number, std::ostream* out) {
    *out << number.text;
}

class FloatTextShortestTest : public testing::TestWithParam<TextCase> {};

// Whole numbers keep their ".0" as in the save file ("Value":100.0); fractions take no digit more than
// the float needs, not the digits of its binary expansion as a double (0.1f is 0.100000001490116...).
// 1234567936 is a whole float whose shortest decimal has only 7 significant digits.
TEST_P(FloatTextShortestTest, WritesTheShortestTextInTheSaveFileForm) {
    EXPECT_EQ(FloatText::Shortest(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FloatTextShortestTest,
                         testing::Values(TextCase{100.0f, "100.0"}, TextCase{400.0f, "400.0"},
                                         TextCase{0.0f, "0.0"}, TextCase{-0.0f, "-0.0"},
                                         TextCase{0.1f, "0.1"}, TextCase{-6.0206f, "-6.0206"},
                                         TextCase{1.0f / 3.0f, "0.33333334"},
                                         TextCase{16777216.0f, "16777216.0"}, TextCase{1e20f, "1e+20"},
                                         TextCase{1234567936.0f, "1234568000.0"},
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

// For these floats the JSON writer, given the double nearest their shortest decimal, cannot prove that
// short form and prints 17 digits; a digit or two more keeps the text short and exact.
TEST(FloatTextTest, StaysShortWhereTheWriterAloneWouldNot) {
    for (const float value : {1.002803f, 1.0004189f, -2.002359f, -2.0057585f}) {
        char shortest[32];
        *std::to_chars(shortest, shortest + sizeof shortest - 1, value).ptr = '\0';
        ASSERT_GT(nlohmann::json(std::stod(shortest)).dump().size(), std::string(shortest).size() + 5)
            << "the writer alone now prints " << shortest << " short; pick another float";

        const std::string text = FloatText::Shortest(value);
        EXPECT_LE(text.size(), std::string(shortest).size() + 2) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack(text)), std::bit_cast<std::uint32_t>(value)) << text;
    }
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
