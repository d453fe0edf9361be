// BarOptions.cpp: the bar's table of start options.
#include "bar/BarOptions.h"

#include "settings/SettingsValues.h"

namespace mastline {

BarStart ReadBarOptions(const std::vector<std::string>& arguments)
{
    BarStart start;
    BarOptions& options = start.Options;
    const ProgramRows program {
        kBarProgram,
        std::string("A launcher bar at the right edge of the screen. It reads and saves ") +
            kSettingsFileName + " in the current\ndirectory unless an option names another folder.",
        "",
        nullptr,
        {
            {"--settings-dir", "DIR",
             std::string("read and save ") + kSettingsFileName + " in the folder DIR",
             [&](const std::string& value) { options.SettingsDir = value; }},
            {"--user-settings", "", "use ~/.config/mastline, or $XDG_CONFIG_HOME/mastline",
             [&](const std::string&) { options.UserSettings = true; }},
            {"--monitor", "NAME", "show the bar on the monitor NAME (as xrandr --listmonitors names it)",
             [&](const std::string& value) { options.Monitor = value; }},
            {"--no-reserve", "", "reserve no screen space: maximised windows reach under the bar",
             [&](const std::string&) { options.NoReserve = true; }},
        }};
    start.Decision = ReadStartOptions(arguments, program);
    if (start.Decision.Action != StartAction::Refuse && options.UserSettings && options.SettingsDir)
        start.Decision =
            RefuseOption(program, "--settings-dir and --user-settings name two folders; give one.");
    return start;
}

FolderChoice ChooseSettingsFolder(const BarOptions& options, const UserEnvironment& environment)
{
    if (options.UserSettings)
        return UserSettingsFolder(environment);
    if (options.SettingsDir)
        return GivenFolder(*options.SettingsDir);
    return CurrentFolder();
}

} // namespace mastline
