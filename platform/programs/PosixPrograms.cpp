// PosixPrograms.cpp: resolution, detached start and the failure sentences of program starts.
#include "platform/programs/PosixPrograms.h"

#include "platform/programs/CommandLine.h"
#include "platform/programs/DateTimeSettingsPrograms.h"
#include "platform/programs/DetachedLaunch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace mastline {

namespace {

const char* const kCommandAdvice = "Check the button's program in the configuration dialog.";
const char* const kFileManagerFailure = "Could not open your home folder in the file manager: ";
const char* const kDateTimeFailure = "Could not open the date and time settings: ";

// Why a resolved program did not start, as a clause.
std::string DescribeLaunchFailure(const std::string& program, const LaunchOutcome& outcome)
{
    if (outcome.At == LaunchOutcome::Stage::Preparing)
        return std::string("the system could not create a new process (") + std::strerror(outcome.Error) +
               ")";
    if (outcome.At == LaunchOutcome::Stage::Entering)
        return std::string("its working folder could not be entered (") + std::strerror(outcome.Error) + ")";
    switch (outcome.Error) {
    case ENOENT:
        return program + " could not be run because a file it needs, such as the interpreter named in its "
                         "first line, was not found";
    case ENOEXEC:
        return program + " is not in a format this system can run";
    case EACCES:
        return program + " could not be run (permission denied)";
    default:
        return program + " could not be run (" + std::strerror(outcome.Error) + ")";
    }
}

// Starts a resolved program; the failure, if any, as a clause.
std::string Launch(const std::string& program, const std::vector<std::string>& arguments)
{
    LaunchOutcome outcome = LaunchDetached(program, arguments);
    if (outcome.At == LaunchOutcome::Stage::Started)
        return {};
    return DescribeLaunchFailure(program, outcome);
}

StartResult Failed(const std::string& sentence)
{
    return {false, sentence};
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

std::string JoinNames(const std::vector<SettingsProgram>& programs)
{
    std::string names;
    for (const SettingsProgram& program : programs)
        names += (names.empty() ? "" : ", ") + program.Arguments.front();
    return names;
}

} // namespace

StartResult PosixPrograms::StartCommandLine(const std::string& commandLine)
{
    ResolvedCommand command = ResolveCommandLine(commandLine, CurrentSearchPath());
    std::string problem =
        command.Problem.empty() ? Launch(command.Program, command.Arguments) : command.Problem;
    if (problem.empty())
        return {true, {}};
    return Failed("Could not start \"" + commandLine + "\": " + problem + ". " + kCommandAdvice);
}

StartResult PosixPrograms::StartFileManager()
{
    std::string home = HomeFolder();
    if (home.empty())
        return Failed(std::string(kFileManagerFailure) + "the home folder is not known (HOME is not set).");
    std::string opener = FindOnSearchPath("xdg-open", CurrentSearchPath());
    if (opener.empty())
        return Failed(std::string(kFileManagerFailure) +
                      "xdg-open was not found on the search path. Install the xdg-utils package.");
    std::string problem = Launch(opener, {"xdg-open", home});
    if (!problem.empty())
        return Failed(kFileManagerFailure + problem + ".");
    return {true, {}};
}

StartResult PosixPrograms::StartDateTimeSettings()
{
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    std::vector<SettingsProgram> programs = DateTimeSettingsPrograms(desktop ? desktop : "");
    std::string searchPath = CurrentSearchPath();
    for (const SettingsProgram& candidate : programs) {
        std::string found = FindOnSearchPath(candidate.Arguments.front(), searchPath);
        if (found.empty())
            continue;
        std::string problem = Launch(found, candidate.Arguments);
        if (!problem.empty())
            return Failed(kDateTimeFailure + problem + ".");
        return {true, {}};
    }
    return Failed(kDateTimeFailure + std::string("none of ") + JoinNames(programs) +
                  " was found on the search path. Install the settings program of your desktop.");
}

} // namespace mastline
