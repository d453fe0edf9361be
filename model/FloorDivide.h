// FloorDivide.h: the Int of the bar's placement arithmetic: division rounded towards minus infinity.
#pragma once

namespace mastline {

// The greatest whole number not above numerator / denominator (denominator > 0): -35 / 2 gives -18, where
// C++'s own division would give -17.
constexpr int FloorDivide(int numerator, int denominator)
{
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

} // namespace mastline
