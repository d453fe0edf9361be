// IniLines.h: the "key = value" lines and [section] heads of the key files that bars keep launchers in.
#pragma once

#include <functional>
#include <string_view>

namespace mastline {

struct IniKey {
    std::string_view Section; // the last "[name]" above the line, without its brackets; empty before any
    std::string_view Key;
    std::string_view Value;
};

// Calls take for each line holding '=', in the order of the text. LF ends a line and a CR before it is
// dropped; blanks and tabs around keys and values are trimmed. Lines starting with '#' or ';' are
// comments, a line starting with '[' and ending with ']' opens a section, and any other line without '='
// is passed over: the readers take what they know and leave the rest.
void ForEachIniKey(std::string_view text, const std::function<void(const IniKey&)>& take);

} // namespace mastline
