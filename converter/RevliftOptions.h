// RevliftOptions.h: revlift's start options: the file to convert, the user's, or the current directory's;
// or an import of another bar's launchers.
#pragma once

#include "forms/StartOptions.h"
#include "settings/SettingsFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline {

inline constexpr const char* kRevliftProgram = "revlift";

struct RevliftStart {
    StartDecision Decision;
    std::optional<std::string> File;   // FILE, as given
    bool UserSettings {false};         // --user-settings
    std::optional<std::string> Import; // --import SOURCE, a known source; empty when --import ends the line
    bool Force {false};                // --force, only with --import
};

// Reads revlift's arguments (argv without the program's name). An --import with nothing after it lists
// the sources; an unknown SOURCE, and --force without --import, are refused with status 2.
RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments);

// The file the window opens on: FILE, the settings file in the user's configuration folder (the bar's
// with the same option), or none for the current directory's. Problem is a sentence when the user's
// folder cannot be used; a folder that does not exist yet is no problem: there is nothing to convert.
struct RevliftFile {
    std::optional<std::string> File;
    std::string Problem;
};
RevliftFile ChooseRevliftFile(const RevliftStart& start, const UserEnvironment& environment);

// The file an import writes: FILE, else the settings file that --user-settings names, whose folder
// FolderToMake is when it does not exist yet. Problem is a sentence when the user's folder cannot be used.
struct ImportTarget {
    std::string File;
    std::string FolderToMake;
    std::string Problem;
};
ImportTarget ChooseImportTarget(const RevliftStart& start, const UserEnvironment& environment);

} // namespace mastline
