// BarOptions.cpp: the bar's table of start options.
#include "bar/BarOptions.h"

#include "platform/Quoted.h"
#include "settings/SettingsValues.h"

namespace mastline {

namespace {

// A button number of one to three digits; which numbers the bar shows only the running bar can say. The
// options that shape a bar of this process are refused beside it, since it starts none.
std::string TakeLaunch(const std::optional<std::string>& launch, BarOptions& options)
{
    if (!launch)
        return "";
    const std::string& value = *launch;
    const bool digits =
        !value.empty() && value.size() <= 3 && value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits)
        return "The option --launch takes a button number, such as --launch 1, not " + Quoted(value) + ".";
    if (!options.Monitor.empty() || options.NoReserve || !options.Platform.empty() || options.Keys)
        return "--launch asks the running bar for a button and starts no bar; besides it give only "
               "--settings-dir or --user-settings.";
    options.Launch = std::stoi(value);
    return "";
}

} // namespace

BarStart ReadBarOptions(const std::vector<std::string>& arguments)
{
    BarStart start;
    BarOptions& options = start.Options;
    std::optional<std::string> launch;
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
            {"--monitor", "NAME",
             "show the bar on the monitor NAME (xrandr --listmonitors, a Wayland output)",
             [&](const std::string& value) { options.Monitor = value; }},
            {"--no-reserve", "", "reserve no screen space: maximised windows reach under the bar",
             [&](const std::string&) { options.NoReserve = true; }},
            {"--platform",
             "NAME",
             "run on x11 or wayland; by default Wayland where it offers a layer-shell",
             [&](const std::string& value) { options.Platform = value; },
             {"x11", "wayland"}},
            {"--launch", "N",
             "flash button N of the bar running on the settings folder, start its program, and end",
             [&](const std::string& value) { launch = value; }},
            {"--keys", "", "take Super+1 to Super+9 and Super+0 for buttons 1 to 10 (X11)",
             [&](const std::string&) { options.Keys = true; }},
        }};
    start.Decision = ReadStartOptions(arguments, program);
    if (start.Decision.Action == StartAction::Refuse)
        return start;
    if (options.UserSettings && options.SettingsDir)
        start.Decision =
            RefuseOption(program, "--settings-dir and --user-settings name two folders; give one.");
    else if (const std::string problem = TakeLaunch(launch, options); !problem.empty())
        start.Decision = RefuseOption(program, problem);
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
