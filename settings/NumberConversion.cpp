// NumberConversion.cpp: exact decimal reading of a number line, then rounding to a 16-bit integer.
#include "settings/NumberConversion.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace mastline {

namespace {

// Larger exponents than this cannot change the outcome: any non-zero digit is then far out of range.
constexpr std::int64_t kExponentCap = 1'000'000'000;
// An integer part of more than five significant digits is at least 100000, out of range for certain.
constexpr std::int64_t kMaxIntegerDigits = 5;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number as written: sign, the digits before and after the point, and the exponent.
struct Decimal {
    bool Negative {false};
    std::string_view Whole;
    std::string_view Fraction;
    std::int64_t Exponent {0};
};

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TakeDigits(std::string_view& text)
{
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count]))
        ++count;
    std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

bool TakeSign(std::string_view& text)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Reads "[eE][+-]digits" if present; false when an exponent is begun but has no digits.
bool TakeExponent(std::string_view& text, std::int64_t& exponent)
{
    if (text.empty() || (text.front() != 'e' && text.front() != 'E'))
        return true;
    text.remove_prefix(1);
    bool negative = TakeSign(text);
    std::string_view digits = TakeDigits(text);
    if (digits.empty())
        return false;
    std::int64_t value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), kExponentCap);
    exponent = negative ? -value : value;
    return true;
}

std::optional<Decimal> ParseDecimal(std::string_view text)
{
    text = TrimBlanks(text);
    Decimal number;
    number.Negative = TakeSign(text);
    number.Whole = TakeDigits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        number.Fraction = TakeDigits(text);
    }
    if (number.Whole.empty() && number.Fraction.empty())
        return std::nullopt;
    if (!TakeExponent(text, number.Exponent) || !text.empty())
        return std::nullopt;
    return number;
}

// The magnitude split at the point: its integer part and how its fraction compares with one half.
struct Split {
    std::int64_t Integer {0};
    bool FractionNonZero {false};
    int HalfComparison {-1}; // -1 below a half, 0 exactly a half, 1 above
    bool TooLarge {false};
};

// Digit i of Whole followed by Fraction; zero outside the written digits.
int DigitAt(const Decimal& number, std::int64_t i)
{
    auto wholeSize = static_cast<std::int64_t>(number.Whole.size());
    auto total = wholeSize + static_cast<std::int64_t>(number.Fraction.size());
    if (i < 0 || i >= total)
        return 0;
    char c = i < wholeSize ? number.Whole[static_cast<std::size_t>(i)]
                           : number.Fraction[static_cast<std::size_t>(i - wholeSize)];
    return c - '0';
}

Split SplitAtPoint(const Decimal& number)
{
    auto total = static_cast<std::int64_t>(number.Whole.size() + number.Fraction.size());
    std::int64_t point = static_cast<std::int64_t>(number.Whole.size()) + number.Exponent;
    std::int64_t firstNonZero = 0;
    while (firstNonZero < total && DigitAt(number, firstNonZero) == 0)
        ++firstNonZero;
    Split split;
    if (firstNonZero == total)
        return split;
    if (point - firstNonZero > kMaxIntegerDigits) {
        split.TooLarge = true;
        return split;
    }
    for (std::int64_t i = firstNonZero; i < point; ++i)
        split.Integer = split.Integer * 10 + DigitAt(number, i);
    int firstFractionDigit = DigitAt(number, point);
    bool restNonZero = false;
    for (std::int64_t i = std::max<std::int64_t>(point + 1, firstNonZero); i < total && !restNonZero; ++i)
        restNonZero = DigitAt(number, i) != 0;
    split.FractionNonZero = firstFractionDigit != 0 || restNonZero;
    if (firstFractionDigit != 5)
        split.HalfComparison = firstFractionDigit > 5 ? 1 : -1;
    else
        split.HalfComparison = restNonZero ? 1 : 0;
    return split;
}

ConvertedNumber InRange(std::int64_t value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        return {0, NumberFault::OutOfRange};
    return {static_cast<std::int16_t>(value), NumberFault::None};
}

// The steps both conversions share: the text as a decimal, then its whole part and what follows the point.
NumberFault ParseAndSplit(std::string_view text, std::optional<Decimal>& number, Split& split)
{
    number = ParseDecimal(text);
    if (!number)
        return NumberFault::NotANumber;
    split = SplitAtPoint(*number);
    return split.TooLarge ? NumberFault::OutOfRange : NumberFault::None;
}

} // namespace

ConvertedNumber ConvertNearest(std::string_view text)
{
    std::optional<Decimal> number;
    Split split;
    if (const NumberFault fault = ParseAndSplit(text, number, split); fault != NumberFault::None)
        return {0, fault};
    bool roundUp = split.HalfComparison > 0 || (split.HalfComparison == 0 && split.Integer % 2 == 1);
    std::int64_t magnitude = split.Integer + (roundUp ? 1 : 0);
    return InRange(number->Negative ? -magnitude : magnitude);
}

ConvertedNumber ConvertFloor(std::string_view text)
{
    std::optional<Decimal> number;
    Split split;
    if (const NumberFault fault = ParseAndSplit(text, number, split); fault != NumberFault::None)
        return {0, fault};
    if (!number->Negative)
        return InRange(split.Integer);
    return InRange(-(split.Integer + (split.FractionNonZero ? 1 : 0)));
}

} // namespace mastline
