// NumberConversion.h: the two readings of a number line of the settings file as a 16-bit integer.
#pragma once

#include <cstdint>
#include <string_view>

namespace mastline {

enum class NumberFault {
    None,
    NotANumber, // the text is no decimal number (an empty text included)
    OutOfRange  // a number, but its integer lies outside -32768..32767
};

struct ConvertedNumber {
    std::int16_t Value {0};
    NumberFault Fault {NumberFault::None};

    bool Ok() const { return Fault == NumberFault::None; }
};

// Both conversions accept blanks (spaces, tabs) around the number, one sign, digits with an optional
// fraction after a point, and an optional exponent ("1.5e2"). Nothing else is a number, whatever the
// user's locale. The value is worked out exactly in decimal, so no binary rounding decides a half.

// Conversion A: the nearest integer; a value exactly halfway goes to the even one (2.5 -> 2, 3.5 -> 4).
ConvertedNumber ConvertNearest(std::string_view text);

// Conversion B: the greatest integer not above the value (1.9 -> 1, -0.5 -> -1).
ConvertedNumber ConvertFloor(std::string_view text);

} // namespace mastline
