// ExecLine.h: a desktop entry's Exec value turned into the argument vector of a start with no files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// The longest Exec value, field codes expanded, that is started: the least room the kernel gives the
// arguments of a program (ARG_MAX where the stack is smallest, and the longest single argument), and far
// beyond any real entry's.
constexpr std::size_t kExecLineByteLimit = std::size_t {128} * 1024;

// What the field codes stand for.
struct ExecFields {
    std::string Icon; // %i gives "--icon" and this, or nothing when it is empty
    std::string Name; // %c, the entry's name in the user's language
    std::string File; // %k, where the entry was read from
};

struct ExecWords {
    std::vector<std::string> Words; // the program first; empty when Problem is set
    std::string Problem;            // a clause such as "it holds the unknown field code %z"
};

// Expands the field codes, then splits by the quoting rules. As GLib's own launcher does, the values of %i,
// %c and %k are inserted shell-quoted, so each stays one word whatever it holds, and the text is split with
// g_shell_parse_argv, whose quoting is a superset of the desktop entry's (double quotes, inside which a
// backslash escapes a quote, a backquote, a dollar sign or a backslash). %f %F %u %U (no files are passed)
// and the deprecated %d %D %n %N %v %m give nothing; %% is a percent sign. A code that no one defines or a
// lone % at the end is a Problem, as is an unclosed quote or a line with no word. So is a line that would be
// longer than kExecLineByteLimit expanded: its size is reckoned first, so nothing that large is ever made,
// and each field value is quoted once however often its code is repeated.
ExecWords ExpandExecLine(std::string_view exec, const ExecFields& fields);

} // namespace mastline
