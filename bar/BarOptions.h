// BarOptions.h: MastlineBeta's start options and the settings folder they choose.
#pragma once

#include "forms/StartOptions.h"
#include "settings/SettingsFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline {

inline constexpr const char* kBarProgram = "MastlineBeta";

struct BarOptions {
    std::optional<std::string> SettingsDir; // --settings-dir DIR
    bool UserSettings {false};              // --user-settings
    std::string Monitor;    // --monitor NAME: a RandR monitor or a Wayland output; empty: the default
    bool NoReserve {false}; // --no-reserve: the bar reserves no screen space
    std::string Platform;   // --platform x11|wayland; empty to choose from the session
    // --launch N: ask the bar running on the settings folder to start its button N, and end.
    std::optional<int> Launch;
    bool Keys {false}; // --keys: Super+1 to Super+9 and Super+0 start buttons 1 to 10 (X11)
};

struct BarStart {
    StartDecision Decision;
    BarOptions Options;
};

// Reads the bar's arguments (argv without the program's name); one row per option.
BarStart ReadBarOptions(const std::vector<std::string>& arguments);

// The folder of mastline.ini: the one given, the user's configuration folder, or, when no option says
// otherwise, the current directory.
FolderChoice ChooseSettingsFolder(const BarOptions& options, const UserEnvironment& environment);

} // namespace mastline
