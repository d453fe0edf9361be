// DesktopEntry.h: the keys of a desktop entry (a .desktop file) that the bar needs, read with GLib's
// GKeyFile.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mastline {

// The [Desktop Entry] group's keys as the key file's own escapes (\s \n \t \r \\) leave them.
struct DesktopEntry {
    std::string File; // where the entry was read from, as given
    std::string Type;
    std::string Name; // in the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else the plain Name
    std::string Icon;
    std::optional<std::string> Exec; // none when the key is absent
    std::string TryExec;
    std::string Path; // the working folder; empty for none
    std::string StartupWmClass;
    std::string Url; // the address that an entry of Type Link opens
    bool Terminal {false};
    bool Hidden {false};
    std::optional<bool> StartupNotify; // none when the entry does not say
};

struct DesktopEntryReading {
    std::optional<DesktopEntry> Entry;
    std::string Problem; // a clause naming the file and the key; empty when Entry is set
};

// Larger files are refused unread: desktop entries are a few kilobytes.
constexpr std::size_t kDesktopEntryByteLimit = std::size_t {1024} * 1024;

// Reads the entry from its bytes; file only names it in the result and the problems. A file that the key
// file syntax rejects, one without the [Desktop Entry] group, or a key of the wrong kind (a boolean that is
// neither true nor false, text that is not UTF-8) is a Problem. Nothing here judges Type, Hidden or TryExec.
DesktopEntryReading ParseDesktopEntry(std::string_view bytes, const std::string& file);

// Reads and parses the file at path; a file that cannot be read, or larger than the limit, is a Problem. So
// is anything but a regular file (links followed), which is refused before it is opened: a FIFO or a device
// named like an entry is never opened, nor can a terminal become the bar's.
DesktopEntryReading ReadDesktopEntry(const std::string& path);

} // namespace mastline
