// DateTimeSettingsPrograms.cpp: the list of date and time settings programs and its order.
#include "platform/programs/DateTimeSettingsPrograms.h"

#include <algorithm>
#include <cctype>

namespace mastline {

namespace {

const std::vector<SettingsProgram>& KnownPrograms()
{
    static const std::vector<SettingsProgram> programs {
        {{"gnome-control-center", "datetime"}, {"GNOME", "Unity", "Budgie"}},
        {{"systemsettings", "kcm_clock"}, {"KDE"}},
        {{"cinnamon-settings", "calendar"}, {"X-Cinnamon", "Cinnamon"}},
        {{"lxqt-admin-time"}, {"LXQt"}},
        {{"time-admin"}, {"MATE", "XFCE"}},
    };
    return programs;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool BelongsTo(const SettingsProgram& program, std::string_view currentDesktop)
{
    std::string_view rest = currentDesktop;
    while (!rest.empty()) {
        std::string_view name = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        for (const std::string& desktop : program.Desktops)
            if (!name.empty() && SameName(name, desktop))
                return true;
    }
    return false;
}

} // namespace

std::vector<SettingsProgram> DateTimeSettingsPrograms(std::string_view currentDesktop)
{
    std::vector<SettingsProgram> ordered = KnownPrograms();
    std::stable_partition(ordered.begin(), ordered.end(),
                          [&](const SettingsProgram& program) { return BelongsTo(program, currentDesktop); });
    return ordered;
}

} // namespace mastline
