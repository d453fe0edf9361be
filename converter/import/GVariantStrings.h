// GVariantStrings.h: a list of texts as gsettings prints a key of type "as", e.g. ['a.desktop', 'b.desktop'].
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// The texts of a printed array of strings: "[]" or "@as []" for none, else '…' or "…" items between
// commas, with GVariant's backslash escapes (\\ \' \" \n \t \r \uXXXX and the like). Blanks around the
// items and a final line end are allowed. None for anything else, a NUL (raw or escaped) included, or more
// than limit items.
std::optional<std::vector<std::string>> ReadGVariantStrings(std::string_view text, std::size_t limit = 256);

} // namespace mastline
