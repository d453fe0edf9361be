// MonitorChoice.h: which monitor the bar lives on, from the monitors the window system lists.
#pragma once

#include "platform/Desktop.h"

#include <string>
#include <vector>

namespace mastline {

struct MonitorInfo {
    std::string Name; // the RandR name: the output's (such as "HDMI-1") or one given by the user
    bool Primary {false};
    ScreenRect Area;
};

struct MonitorChoice {
    ScreenRect Area;
    std::string Name;    // empty when the whole screen is used
    std::string Warning; // a sentence for the user when the wanted monitor is not there
};

// The monitor named wanted when there is one of that name; else the primary, else the first listed;
// the whole screen (root) when none is listed or every one is empty. A wanted name that is not there
// gives a warning that lists the names there are and says which monitor is used.
MonitorChoice ChooseMonitor(const std::vector<MonitorInfo>& monitors, const std::string& wanted,
                            const ScreenRect& root);

} // namespace mastline
