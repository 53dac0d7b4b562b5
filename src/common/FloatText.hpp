#pragma once

#include <string>

// The one number form of the save file for 32-bit floats: the shortest decimal that reads back as the
// same float, written the way the JSON writer writes numbers (whole numbers keep a ".0", very large or
// very small ones take an exponent).
class FloatText {
  public:
    // The double to hand to the JSON writer for `value`: the double nearest the shortest decimal that
    // reads back as `value` and that the writer prints digit for digit, rather than `value` itself, whose
    // text as a double would carry its whole binary expansion (0.1f is 0.100000001490116...). Throws
    // std::domain_error for NaN and infinities, which JSON cannot hold.
    static double ToJsonNumber(float value);

    // The float a JSON number read as a double stands for. Throws std::out_of_range for numbers whose
    // nearest float would be an infinity, so stored data can never smuggle one in.
    static float FromJsonNumber(double number);

    // The text the JSON writer produces for `value`, e.g. "100.0", "0.1", "-6.0206", "1e+20".
    static std::string Shortest(float value);
};
