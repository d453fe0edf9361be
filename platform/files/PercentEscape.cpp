// PercentEscape.cpp: two hex digits after a '%', checked before either is read.
#include "platform/files/PercentEscape.h"

namespace mastline {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<char> EscapedByteAt(std::string_view text, std::size_t at)
{
    if (at + 2 >= text.size() || text[at] != '%')
        return std::nullopt;
    const int high = HexValue(text[at + 1]);
    const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
    if (low < 0)
        return std::nullopt;
    return static_cast<char>(high * 16 + low);
}

} // namespace mastline
