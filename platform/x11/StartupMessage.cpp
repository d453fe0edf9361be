// StartupMessage.cpp: quoting of key values, the pieces of a message, and launch ids.
#include "platform/x11/StartupMessage.h"

#include <algorithm>
#include <cctype>

namespace mastline {
namespace {

// Builds the strings of a startup notification without talking to the X server. MakeStartupId
// makes the launch's id, StartupMessageText writes keys and quoted values into one line, and
// StartupMessagePieces cuts that line for sending.
bool NeedsQuotes(std::string_view value)
{
    return value.empty() || value.find_first_of(" \t\n\"\\") != std::string_view::npos;
}

std::string Quoted(std::string_view value)
{
    if (!NeedsQuotes(value))
        return std::string(value);
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. Bytes above 127 are
// replaced even where the locale counts them as letters.
std::string IdPart(std::string text)
{
    std::replace_if(
        text.begin(), text.end(),
        [](unsigned char c) { return !(std::isalnum(c) || c == '.' || c == '_' || c == '-') || c > 127; },
        '_');
    return text;
}

} // namespace

std::string StartupMessageText(std::string_view kind, const StartupKeys& keys)
{
    std::string text = std::string(kind) + ":";
    for (const auto& [key, value] : keys) {
        std::string clean = value;
        // Dropped before quoting, so a value of nothing but NULs becomes empty and is written as
        // "".
        std::erase(clean, '\0');
        text += " " + key + "=" + Quoted(clean);
    }
    return text;
}

std::vector<std::array<char, 20>> StartupMessagePieces(const std::string& text)
{
    std::vector<std::array<char, 20>> pieces;
    // The NUL can need a piece of its own: 19 characters fit in one piece, 20 make two.
    const std::size_t length = text.size() + 1; // with the terminating NUL
    for (std::size_t start = 0; start < length; start += 20) {
        std::array<char, 20> piece {};
        std::copy_n(text.c_str() + start, std::min<std::size_t>(20, length - start), piece.begin());
        pieces.push_back(piece);
    }
    return pieces;
}

std::string MakeStartupId(const std::string& host, long processId, const std::string& program,
                          unsigned sequence, std::uint32_t serverTime)
{
    // Host "my host", process 42, program "vim", sequence 3 and time 1000 give
    // "mastline-42-my_host-vim-3_TIME1000".
    return "mastline-" + std::to_string(processId) + "-" + IdPart(host) + "-" + IdPart(program) + "-" +
           std::to_string(sequence) + "_TIME" + std::to_string(serverTime);
}

} // namespace mastline
