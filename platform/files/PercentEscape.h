// PercentEscape.h: the "%XX" escapes of file addresses (URIs), read one way for every reader of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mastline {

// The byte that the escape at text[at] stands for: a '%' and two hex digits of either case. None when
// text[at] is not a '%' or fewer than two hex digits follow it.
std::optional<char> EscapedByteAt(std::string_view text, std::size_t at);

} // namespace mastline
