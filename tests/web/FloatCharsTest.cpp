// The browser build's stand-ins for floating-point from_chars and to_chars, against the standard
// library's own, which the native build has.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "compat/FloatChars.hpp"

namespace {

// Runs one text through both parsers and compares error code, characters consumed and resulting
// value. Number selects the float or double overload of ParseFloating.
template <class Number>
void ExpectReadsAsTheStandardDoes(std::string_view text) {
    // Both start from the same odd value because a failed parse must leave its target alone: for
    // "abc" both must still hold -7, and a parser that stored 0 would fail the comparison below.
    Number ours = -7, standard = -7;
    const web_compat::CharsResult got = web_compat::FromChars(text.data(), text.data() + text.size(), ours);
    const std::from_chars_result want = std::from_chars(text.data(), text.data() + text.size(), standard);
    EXPECT_EQ(got.ec, want.ec) << text;
    // The stop position matters on success and failure alike: "1.5xyz" stops at 3, "0x1p3" at 1
    // after its leading zero, and "abc" at 0.
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << text;
    // Only a NaN differs from itself, so EXPECT_EQ could never pass for "nan"; there our result
    // must be a NaN too.
    if (standard == standard)
        EXPECT_EQ(ours, standard) << text;
    else
        EXPECT_NE(ours, ours) << text;
}

// A negative precision picks the overload that searches for the shortest text; zero is a real
// precision and is passed on.
std::string Written(float value, bool scientific, int precision = -1) {
    char text[64];
    const auto result = precision < 0
                            ? web_compat::ToChars(text, text + sizeof text, value, scientific)
                            : web_compat::ToChars(text, text + sizeof text, value, scientific, precision);
    // ToChars writes no terminating zero, so the string is built from the pointer pair. The cast
    // gives both pointers the same type, which the range constructor requires.
    return std::string(static_cast<const char*>(text), result.ptr);
}

std::string StandardScientific(float value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr};
}

TEST(FloatCharsTest, ReadsWhatTheStandardReadsAndRejectsWhatItRejects) {
    for (std::string_view text : {"1.5",
                                  "-0.25",
                                  "100",
                                  ".5",
                                  "5.",
                                  "1e10",
                                  "2.5E-3",
                                  "1e400",
                                  "-1e400",
                                  "1e-400",
                                  "inf",
                                  "-infinity",
                                  "nan",
                                  "1.5xyz",
                                  "1e",
                                  "1e+",
                                  "abc",
                                  "+1",
                                  " 1",
                                  "-",
                                  "",
                                  "0x1p3",
                                  "-0x10",
                                  "00012",
                                  "3.4028235e38",
                                  "1.0028030000000001",
                                  "4.9e-324"}) {
        // The type can change the outcome: 4.9e-324 is a denormal double, but as a float it
        // underflows to zero and is out of range.
        ExpectReadsAsTheStandardDoes<double>(text);
        ExpectReadsAsTheStandardDoes<float>(text);
    }
}

TEST(FloatCharsTest, WritesTheShortestScientificTextAsTheStandardDoes) {
    for (float value : {0.0f, 1.0f, -1.5f, 0.1f, 100.0f, 1.002803f, 3.4028235e38f, 1.17549435e-38f, 1e-45f,
                        8388608.0f, 16777216.0f, 123456.789f, 400.0f, 0.3f}) {
        EXPECT_EQ(Written(value, true), StandardScientific(value)) << value;
    }
    // Floats spread over the whole range, bit patterns drawn at random.
    std::mt19937 random(5);
    int differences = 0;
    for (int i = 0; i < 20000; ++i) {
        // Any 32-bit pattern can come up, including denormals, infinities and NaNs. The fixed seed
        // repeats the same patterns on each run.
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinity minus infinity is NaN, which is unequal to 0, so this skips infinities as well
        // as NaNs.
        if (value != value || value - value != 0) continue;
        if (Written(value, true) != StandardScientific(value)) ++differences;
    }
    // Zero holds for this sample: FromChars' header allows another text of equal length next to a
    // power of two, so a new seed or count could meet such a case.
    EXPECT_EQ(differences, 0);
}

TEST(FloatCharsTest, WritesAGivenPrecisionAsTheStandardDoes) {
    for (float value : {1.002803f, 0.1f, 123456.789f, -2.5f}) {
        // Precision counts digits after the point. At 0, -2.5 is an exact tie and rounds to the
        // even digit, "-2e+00".
        for (int precision : {0, 3, 8}) {
            char standard[64];
            const auto end = std::to_chars(standard, standard + sizeof standard, value,
                                           std::chars_format::scientific, precision)
                                 .ptr;
            EXPECT_EQ(Written(value, true, precision), std::string(standard, end))
                << value << " " << precision;
        }
    }
}

// "1.5e+00" needs seven characters and the buffer has three. CopyOut checks the length before
// copying, so it returns the end of the buffer with the error and writes nothing.
TEST(FloatCharsTest, ReportsATooSmallBuffer) {
    char text[3];
    const web_compat::CharsResult result = web_compat::ToChars(text, text + sizeof text, 1.5f, true);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

}  // namespace
