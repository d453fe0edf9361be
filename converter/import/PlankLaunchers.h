// PlankLaunchers.h: plank's dock items (.dockitem key files) and the order its dock keeps them in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// The Launcher value of the [PlankDockItemPreferences] group, as written ("file:///usr/share/applications/
// x.desktop", or "docklet://clock" for one of plank's own docklets); none when the file has no such key.
std::optional<std::string> ReadPlankLauncher(std::string_view text);

// The local path of a file: address ("file:///a%20b" is "/a b"; "file://localhost/a" is "/a"); none for
// another scheme, another host, a bad %-escape or a NUL, raw or escaped.
std::optional<std::string> PathOfFileUri(std::string_view uri);

// The dock item file names in the dock's order, from the dock's dock-items setting as gsettings prints it.
// Files of the folder that the setting does not name follow it, sorted by name, as plank itself adds them;
// names it lists without a file are dropped, and so is a name listed twice after its first place.
std::vector<std::string> OrderPlankItems(const std::vector<std::string>& dockItems,
                                         std::vector<std::string> filesInFolder);

} // namespace mastline
