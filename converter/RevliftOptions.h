// RevliftOptions.h: revlift's start options: the file to convert, the user's, or the current directory's.
#pragma once

#include "platform/startup/SettingsFolder.h"
#include "platform/startup/StartOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline {

inline constexpr const char* kRevliftProgram = "revlift";

struct RevliftStart {
    StartDecision Decision;
    std::optional<std::string> File; // FILE, as given
    bool UserSettings {false};       // --user-settings
};

// Reads revlift's arguments (argv without the program's name).
RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments);

// The file the window opens on: FILE, the settings file in the user's configuration folder (the bar's
// with the same option), or none for the current directory's. Problem is a sentence when the user's
// folder cannot be used; a folder that does not exist yet is no problem: there is nothing to convert.
struct RevliftFile {
    std::optional<std::string> File;
    std::string Problem;
};
RevliftFile ChooseRevliftFile(const RevliftStart& start, const UserEnvironment& environment);

} // namespace mastline
