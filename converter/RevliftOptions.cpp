// RevliftOptions.cpp: revlift's options: FILE, or --user-settings for the file the bar's menu entry uses.
#include "converter/RevliftOptions.h"

#include "settings/SettingsValues.h"

namespace mastline {

RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments)
{
    RevliftStart start;
    const ProgramRows program {
        kRevliftProgram,
        std::string(
            "Converts an old Mastline settings file to the current format. Its window shows FILE, or\n") +
            kSettingsFileName + " in the current directory; Convert rewrites that file.",
        "FILE",
        [&](const std::string& file) { start.File = file; },
        {{"--user-settings", "",
          std::string("show ") + kSettingsFileName + " in ~/.config/mastline, or $XDG_CONFIG_HOME/mastline",
          [&](const std::string&) { start.UserSettings = true; }}}};
    start.Decision = ReadStartOptions(arguments, program);
    if (start.Decision.Action != StartAction::Refuse && start.UserSettings && start.File)
        start.Decision = RefuseOption(program, "FILE and --user-settings name two files; give one.");
    return start;
}

RevliftFile ChooseRevliftFile(const RevliftStart& start, const UserEnvironment& environment)
{
    if (!start.UserSettings)
        return {start.File, ""};
    const FolderChoice folder = UserSettingsFolder(environment, "give the file's path: revlift FILE");
    if (!folder.Problem.empty())
        return {std::nullopt, folder.Problem};
    return {folder.Folder + "/" + kSettingsFileName, ""};
}

} // namespace mastline
