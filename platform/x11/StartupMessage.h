// StartupMessage.h: the texts of the startup notification protocol and their 20-byte client-message pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mastline {

using StartupKeys = std::vector<std::pair<std::string, std::string>>;

// "new: ID=... NAME=..." for kind "new" and the keys in their order. A value that is empty or holds a blank,
// a double quote or a backslash is written in double quotes with its quotes and backslashes escaped by a
// backslash; NUL characters, which would end the message, are dropped.
std::string StartupMessageText(std::string_view kind, const StartupKeys& keys);

// The text and its terminating NUL cut into the 20-byte data of format-8 client messages, the last one padded
// with NULs: the first goes as _NET_STARTUP_INFO_BEGIN, the others as _NET_STARTUP_INFO.
std::vector<std::array<char, 20>> StartupMessagePieces(const std::string& text);

// An id that no other launch shares: the launcher, its process and host, the program, a sequence number,
// and the X server time of the launch after "_TIME", which window managers use to decide on the focus.
// Characters other than letters, digits, '.', '_' and '-' of the host and the program become '_'.
std::string MakeStartupId(const std::string& host, long processId, const std::string& program,
                          unsigned sequence, std::uint32_t serverTime);

} // namespace mastline
