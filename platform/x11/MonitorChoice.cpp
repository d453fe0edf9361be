// MonitorChoice.cpp: the choice of the bar's monitor.
#include "platform/x11/MonitorChoice.h"

#include <algorithm>

namespace mastline {
namespace {

bool Usable(const MonitorInfo& monitor)
{
    return monitor.Area.Width > 0 && monitor.Area.Height > 0;
}

std::string NameList(const std::vector<MonitorInfo>& monitors)
{
    std::string list;
    for (const MonitorInfo& monitor : monitors) {
        if (!list.empty())
            list += ", ";
        list += "\"" + monitor.Name + "\"";
        if (monitor.Primary)
            list += " (primary)";
    }
    return list.empty() ? "none" : list;
}

} // namespace

MonitorChoice ChooseMonitor(const std::vector<MonitorInfo>& monitors, const std::string& wanted,
                            const ScreenRect& root)
{
    std::vector<MonitorInfo> usable;
    std::copy_if(monitors.begin(), monitors.end(), std::back_inserter(usable), Usable);
    const auto named = [&](const MonitorInfo& monitor) { return monitor.Name == wanted; };
    if (!wanted.empty()) {
        if (const auto found = std::find_if(usable.begin(), usable.end(), named); found != usable.end())
            return {found->Area, found->Name, ""};
    }

    MonitorChoice choice {root, "", ""};
    const auto primary = std::find_if(usable.begin(), usable.end(), [](const auto& m) { return m.Primary; });
    if (primary != usable.end())
        choice = {primary->Area, primary->Name, ""};
    else if (!usable.empty())
        choice = {usable.front().Area, usable.front().Name, ""};

    if (!wanted.empty()) {
        const std::string used = choice.Name.empty() ? "the whole screen" : "\"" + choice.Name + "\"";
        choice.Warning = "There is no monitor named \"" + wanted + "\"; the monitors are " +
                         NameList(usable) + ". The bar uses " + used + ".";
    }
    return choice;
}

} // namespace mastline
