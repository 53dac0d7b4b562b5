#include "progress/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

// Half a step above the largest float: everything at or beyond it rounds to infinity.
constexpr double kFloatOverflow = 0x1.ffffffp127;

}  // namespace

double FloatText::ToJsonNumber(float value) {
    if (!std::isfinite(value)) throw std::domain_error("A float that is not finite has no JSON form.");
    // Shortest float digits have at most 9 significant places, well within the 15 a double keeps
    // exactly, so the shortest text of the parsed double has the same digits again.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double number = 0.0;
    std::from_chars(digits, written.ptr, number);
    return number;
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
