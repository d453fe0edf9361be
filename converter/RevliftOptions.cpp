// RevliftOptions.cpp: revlift's options: FILE, or --user-settings for the file the bar's menu entry uses,
// and --import SOURCE [--force] for a settings file made from another bar's launchers.
#include "converter/RevliftOptions.h"

#include "converter/import/ImportSourceNames.h"
#include "platform/Quoted.h"
#include "settings/SettingsValues.h"

namespace mastline {

namespace {

constexpr const char* kImport = "--import";

// The generic reader needs a value after --import; at the end of the line it means "list the sources".
std::vector<std::string> WithListRequest(std::vector<std::string> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == "--")
            return arguments;
    if (!arguments.empty() && arguments.back() == kImport)
        arguments.back() = std::string(kImport) + "=";
    return arguments;
}

std::optional<std::string> Fault(const RevliftStart& start)
{
    if (start.UserSettings && start.File)
        return "FILE and --user-settings name two files; give one.";
    if (start.Force && !start.Import)
        return "--force goes with --import only: the converter replaces nothing but the file it converts.";
    if (start.Import && !start.Import->empty() && !IsImportSource(*start.Import))
        return "Unknown import source " + Quoted(*start.Import) + "; the known ones are " +
               KnownImportSources() + ".";
    return std::nullopt;
}

} // namespace

RevliftStart ReadRevliftOptions(const std::vector<std::string>& arguments)
{
    RevliftStart start;
    const ProgramRows program {
        kRevliftProgram,
        std::string(
            "Converts an old Mastline settings file to the current format. Its window shows FILE, or\n") +
            kSettingsFileName +
            " in the current directory; Convert rewrites that file.\n"
            "With --import, writes FILE (by default the --user-settings file) from the launchers of\n"
            "another bar or desktop, without a window; --import alone lists the sources found here.",
        "FILE",
        [&](const std::string& file) { start.File = file; },
        {{"--user-settings", "",
          std::string("show ") + kSettingsFileName + " in ~/.config/mastline, or $XDG_CONFIG_HOME/mastline",
          [&](const std::string&) { start.UserSettings = true; }},
         {kImport, "SOURCE", "import the launchers of SOURCE: " + KnownImportSources(),
          [&](const std::string& source) { start.Import = source; }},
         {"--force", "", "with --import: replace an existing settings file",
          [&](const std::string&) { start.Force = true; }}}};
    start.Decision = ReadStartOptions(WithListRequest(arguments), program);
    if (start.Decision.Action == StartAction::Refuse)
        return start;
    if (const std::optional<std::string> fault = Fault(start))
        start.Decision = RefuseOption(program, *fault);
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

ImportTarget ChooseImportTarget(const RevliftStart& start, const UserEnvironment& environment)
{
    if (start.File)
        return {*start.File, "", ""};
    const FolderChoice folder =
        UserSettingsFolder(environment, "name the file to write: revlift --import SOURCE FILE");
    if (!folder.Problem.empty())
        return {"", "", folder.Problem};
    return {folder.Folder + "/" + kSettingsFileName, folder.CreateOnSave ? folder.Folder : "", ""};
}

} // namespace mastline
