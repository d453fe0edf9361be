// XfceLaunchers.h: the order of the xfce4-panel launcher plugins' entries.
#pragma once

#include <string>
#include <vector>

namespace mastline {

// Entries named "launcher-N/FILE" (N the plugin's number, FILE one of its desktop files), ordered by N as
// a number and then by FILE, which the panel names by the time it added the entry. The panel's own order
// of plugins and items lives in its xfconf channel, which is not read: plugins are numbered in the order
// they were added, which is their order on a panel nobody rearranged. Names of another shape are dropped.
std::vector<std::string> OrderXfceLaunchers(const std::vector<std::string>& entries);

} // namespace mastline
