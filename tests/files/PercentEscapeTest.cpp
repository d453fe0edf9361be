// PercentEscapeTest.cpp: which "%XX" escapes stand for a byte, and which do not.
#include "platform/files/PercentEscape.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace mastline {
namespace {

TEST(PercentEscape, TwoHexDigitsOfEitherCaseAfterAPercentStandForAByte)
{
    struct Case {
        std::string_view Text;
        std::size_t At;
        std::optional<char> Expected;
    };
    const std::vector<Case> cases {
        {"%41", 0, 'A'},          {"a%2fb", 1, '/'},        {"%2F", 0, '/'},
        {"%00", 0, '\0'},         {"%4", 0, std::nullopt},  {"%G1", 0, std::nullopt},
        {"%1G", 0, std::nullopt}, {"x41", 0, std::nullopt}, {"%41", 1, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapedByteAt(c.Text, c.At), c.Expected) << c.Text << " at " << c.At;
}

} // namespace
} // namespace mastline
