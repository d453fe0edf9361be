// NumberConversionTest.cpp: conversions A (nearest, halves to even) and B (floor) of number lines.
#include "settings/NumberConversion.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace mastline {
namespace {

// nullopt stands for "refused"; the fault kind is checked separately below.
struct NumberCase {
    std::string Text;
    std::optional<int> Nearest;
    std::optional<int> Floor;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.Text << '"';
}

class NumberConversionTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberConversionTest, GivesTheRoundedValueOrRefuses)
{
    const NumberCase& c = GetParam();
    ConvertedNumber nearest = ConvertNearest(c.Text);
    ConvertedNumber floor = ConvertFloor(c.Text);
    EXPECT_EQ(nearest.Ok() ? std::optional<int>(nearest.Value) : std::nullopt, c.Nearest)
        << '"' << c.Text << '"';
    EXPECT_EQ(floor.Ok() ? std::optional<int>(floor.Value) : std::nullopt, c.Floor) << '"' << c.Text << '"';
}

constexpr std::nullopt_t kRefused = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberConversionTest,
    ::testing::Values(
        // Halves go to the even neighbour under A; B always goes down.
        NumberCase {"2.5", 2, 2}, NumberCase {"3.5", 4, 3}, NumberCase {"1.9", 2, 1},
        NumberCase {"-0.5", 0, -1}, NumberCase {"-2.5", -2, -3}, NumberCase {"-1.5", -2, -2},
        NumberCase {"0.5", 0, 0}, NumberCase {"2.51", 3, 2}, NumberCase {"-2.49", -2, -3},
        // Exact decimal arithmetic: a double would see exactly 2.5 here and round to 2.
        NumberCase {"2.50000000000000000000001", 3, 2},
        // Notations: blanks, signs, a bare point on either side, exponents, leading zeros.
        NumberCase {"  12  ", 12, 12}, NumberCase {"\t7\t", 7, 7}, NumberCase {"+3", 3, 3},
        NumberCase {"-0", 0, 0}, NumberCase {".5", 0, 0}, NumberCase {"5.", 5, 5}, NumberCase {"1e1", 10, 10},
        NumberCase {"25E-1", 2, 2}, NumberCase {"1.44e+2", 144, 144},
        NumberCase {"0000000000000000144", 144, 144}, NumberCase {"1e-999999999999", 0, 0},
        NumberCase {"-1e-999999999999", 0, -1}, NumberCase {"0e999999999999", 0, 0},
        // The 16-bit range is checked after rounding.
        NumberCase {"32767", 32767, 32767}, NumberCase {"-32768", -32768, -32768},
        NumberCase {"32767.4", 32767, 32767}, NumberCase {"32767.5", kRefused, 32767},
        NumberCase {"-32768.5", -32768, kRefused}, NumberCase {"32768", kRefused, kRefused},
        NumberCase {"-32769", kRefused, kRefused}, NumberCase {"99999", kRefused, kRefused},
        NumberCase {"1e5", kRefused, kRefused}, NumberCase {"1e999999999999", kRefused, kRefused},
        // Not numbers, whatever a locale or another language would make of them.
        NumberCase {"", kRefused, kRefused}, NumberCase {"   ", kRefused, kRefused},
        NumberCase {"abc", kRefused, kRefused}, NumberCase {"1,5", kRefused, kRefused},
        NumberCase {"1 2", kRefused, kRefused}, NumberCase {"--1", kRefused, kRefused},
        NumberCase {"+-1", kRefused, kRefused}, NumberCase {"- 1", kRefused, kRefused},
        NumberCase {".", kRefused, kRefused}, NumberCase {"-", kRefused, kRefused},
        NumberCase {"1e", kRefused, kRefused}, NumberCase {"e1", kRefused, kRefused},
        NumberCase {"1e+", kRefused, kRefused}, NumberCase {"1.5.2", kRefused, kRefused},
        NumberCase {"12abc", kRefused, kRefused}, NumberCase {"0x10", kRefused, kRefused},
        NumberCase {"inf", kRefused, kRefused}, NumberCase {"nan", kRefused, kRefused},
        NumberCase {"3\r", kRefused, kRefused}, NumberCase {std::string("3\0", 2), kRefused, kRefused}));

TEST(NumberConversion, TellsANonNumberFromAnOutOfRangeNumber)
{
    EXPECT_EQ(ConvertNearest("x").Fault, NumberFault::NotANumber);
    EXPECT_EQ(ConvertNearest("").Fault, NumberFault::NotANumber);
    EXPECT_EQ(ConvertNearest("40000").Fault, NumberFault::OutOfRange);
    EXPECT_EQ(ConvertFloor("-1e9").Fault, NumberFault::OutOfRange);
}

TEST(NumberConversion, ReadsEveryWrittenIntegerBackUnchanged)
{
    for (int value = -32768; value <= 32767; ++value) {
        std::string text = std::to_string(value);
        ConvertedNumber nearest = ConvertNearest(text);
        ConvertedNumber floor = ConvertFloor(text);
        ASSERT_TRUE(nearest.Ok() && floor.Ok()) << text;
        ASSERT_EQ(nearest.Value, value);
        ASSERT_EQ(floor.Value, value);
    }
}

} // namespace
} // namespace mastline
