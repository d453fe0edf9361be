// DropList.h: reads the list of addresses that a drag carries (text/uri-list) into local file paths.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// Bounds on what a drop may hand us. No path is longer than PATH_MAX, and even with every byte written as
// a percent escape its address fits kMaxAddressBytes; a list beyond these is refused unread, so that a
// hostile source costs no more than a glance.
inline constexpr std::size_t kMaxPathBytes = 4095;
inline constexpr std::size_t kMaxAddressBytes = 16384;
inline constexpr std::size_t kMaxAddresses = 4096;
inline constexpr std::size_t kMaxListBytes = std::size_t {1024} * 1024;

struct DropList {
    // The paths of the addresses that name a file of this computer, in the order of the drop. Each is
    // absolute and holds its bytes as the file system has them: no NUL, no line break.
    std::vector<std::string> LocalFiles;
    // A sentence for the user: why the first address that gave no local file gave none ("Nothing was
    // added: ..."). Empty when every address gave one.
    std::string Refusal;
    // A sentence for the user when the list as a whole is refused (too long, too many addresses); then
    // nothing else is read.
    std::string Problem;
};

// Reads the raw bytes of a text/uri-list: lines ended by CR LF (LF alone is taken too), "#" lines are
// comments, empty lines are skipped. A "file:" address names a local file when its host is empty,
// "localhost" or hostName (letter case aside); its path, up to a "?" or "#", is percent-decoded to raw
// bytes. Anything else (another host, another scheme, no path, a NUL or a line break in the path, a path
// beyond kMaxPathBytes) gives no local file. Needs no window and touches no file.
DropList ReadDropList(std::string_view uriList, std::string_view hostName);

} // namespace mastline
