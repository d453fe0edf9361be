// Quoted.h: a path or a text in double quotes, as every message names a file or a value.
#pragma once

#include <string>
#include <string_view>

namespace mastline {

inline std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace mastline
