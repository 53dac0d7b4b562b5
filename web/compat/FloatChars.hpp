// Floating-point numbers to and from text as std::from_chars and std::to_chars do, for C++
// libraries that lack them.
//
// Reading (the general format): an optional minus sign, then decimal digits with an optional point
// and exponent, or "inf", "infinity", "nan"; no leading white space, no plus sign, no hexadecimal.
// The value is left alone on an error.
//
// Writing: scientific ("1.5e+00") or general ("%g") notation, with a precision or the shortest
// text that reads back as the same float. The shortest text is the correctly rounded one of the
// fewest digits that reads back; where two texts of that length read back (only next to a power of
// two), the standard one may be the other.
#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace web_compat {

struct CharsResult {
    const char* ptr;
    std::errc ec;
    template <class Result>
    operator Result() const {
        return Result{const_cast<decltype(Result::ptr)>(ptr), ec};
    }
};

inline float ParseFloating(const char* text, char** end, float) {
    return std::strtof(text, end);
}
inline double ParseFloating(const char* text, char** end, double) {
    return std::strtod(text, end);
}

template <class Number>
CharsResult FromChars(const char* first, const char* last, Number& value) {
    const char* body = first;
    if (body != last && *body == '-') ++body;
    const bool starts = body != last && (std::isdigit(static_cast<unsigned char>(*body)) || *body == '.' ||
                                         std::isalpha(static_cast<unsigned char>(*body)));
    if (!starts) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x1p3" as hexadecimal; here only its leading zero is a number.
    const size_t digits = static_cast<size_t>(body - first);
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    const Number parsed = ParseFloating(text.c_str(), &end, Number{});
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    // The C library reports a denormal result as out of range too; from_chars takes it.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

inline CharsResult CopyOut(char* first, char* last, const char* text) {
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

inline void Format(char (&text)[64], float value, bool scientific, int precision) {
    std::snprintf(text, sizeof text, scientific ? "%.*e" : "%.*g", precision, static_cast<double>(value));
}

inline CharsResult ToChars(char* first, char* last, float value, bool scientific, int precision) {
    char text[64];
    Format(text, value, scientific, precision);
    return CopyOut(first, last, text);
}

inline CharsResult ToChars(char* first, char* last, float value, bool scientific) {
    char text[64];
    // %e writes one digit before the point and `precision` after it; %g writes `precision` in all.
    const int fewest = scientific ? 0 : 1;
    for (int precision = fewest; precision < fewest + std::numeric_limits<float>::max_digits10; ++precision) {
        Format(text, value, scientific, precision);
        if (!(std::strtof(text, nullptr) != value)) break;
    }
    return CopyOut(first, last, text);
}

}  // namespace web_compat
