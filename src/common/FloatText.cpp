#include "common/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

// Half a step above the largest float: everything at or beyond it rounds to infinity.
constexpr double kFloatOverflow = 0x1.ffffffp127;
// The JSON writer never prints a double with more significant digits than this.
constexpr int kDoubleDigits = std::numeric_limits<double>::max_digits10;

// `value` in scientific notation, shortest round-tripping or rounded to `digits` significant digits.
std::string ShortestScientific(float value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr};
}
std::string RoundedScientific(float value, int digits) {
    char text[32];
    return {text,
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1).ptr};
}

double ParseDouble(std::string_view text) {
    double number = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// Digits of the mantissa without leading or trailing zeros: "100.0" has 1, "1.0028030000000001" 17.
int SignificantDigits(std::string_view text) {
    std::string digits;
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 1;
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

bool WriterPrintsAtMost(double number, int digits) {
    return SignificantDigits(nlohmann::json(number).dump()) <= digits;
}

}  // namespace

double FloatText::ToJsonNumber(float value) {
    if (!std::isfinite(value)) throw std::domain_error("A float that is not finite has no JSON form.");
    // The JSON writer prints a double as the shortest text it can prove reads back (Grisu2). For about
    // one everyday float in a thousand (1.002803 is one) it fails to for the double nearest the float's
    // shortest decimal and prints 17 digits; the float rounded to a digit or two more then prints as is.
    std::string text = ShortestScientific(value);
    for (int digits = SignificantDigits(text); digits < kDoubleDigits;
         text = RoundedScientific(value, ++digits)) {
        const double number = ParseDouble(text);
        if (static_cast<float>(number) == value && WriterPrintsAtMost(number, digits)) return number;
    }
    return value;
}

float FloatText::FromJsonNumber(double number) {
    if (!(std::abs(number) < kFloatOverflow)) {
        throw std::out_of_range("The number " + nlohmann::json(number).dump() +
                                " is beyond the range of a float.");
    }
    return static_cast<float>(number);
}

std::string FloatText::Shortest(float value) {
    return nlohmann::json(ToJsonNumber(value)).dump();
}
