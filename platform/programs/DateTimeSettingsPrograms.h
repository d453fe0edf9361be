// DateTimeSettingsPrograms.h: the known date and time settings programs of the Linux desktops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mastline {

struct SettingsProgram {
    std::vector<std::string> Arguments; // the program's name (looked up on the search path) and its arguments
    std::vector<std::string> Desktops;  // the XDG_CURRENT_DESKTOP names of the desktops it belongs to
};

// Every known program, those of the desktops named in currentDesktop (XDG_CURRENT_DESKTOP: a
// colon-separated list, compared without regard to case) first, the rest in their fixed order.
std::vector<SettingsProgram> DateTimeSettingsPrograms(std::string_view currentDesktop);

} // namespace mastline
