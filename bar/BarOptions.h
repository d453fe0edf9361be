// BarOptions.h: MastlineBeta's start options and the settings folder they choose.
#pragma once

#include "platform/startup/SettingsFolder.h"
#include "platform/startup/StartOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline {

inline constexpr const char* kBarProgram = "MastlineBeta";

struct BarOptions {
    std::optional<std::string> SettingsDir; // --settings-dir DIR
    bool UserSettings {false};              // --user-settings
    std::string Monitor;                    // --monitor NAME: a RandR monitor; empty for the primary
    bool NoReserve {false};                 // --no-reserve: the bar reserves no screen space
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
