// PosixPrograms.cpp: resolution, detached start and the failure sentences of program starts.
#include "platform/programs/PosixPrograms.h"

#include "platform/StartupFeedback.h"
#include "platform/files/XdgFolders.h"
#include "platform/programs/CommandLine.h"
#include "platform/programs/DateTimeSettingsPrograms.h"
#include "platform/programs/DesktopEntryCommand.h"
#include "platform/programs/DesktopFileId.h"
#include "platform/programs/DetachedLaunch.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

struct PosixPrograms::Start {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingFolder;
    StartupAnnouncement Announcement;
    bool Announced {true}; // false for an entry that says it does not work with startup feedback
};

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

std::string BaseName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// A plain program is announced by its name; it is not known to end the announcement itself.
StartupAnnouncement PlainAnnouncement(const std::string& program)
{
    return {BaseName(program), BaseName(program), {}, {}, {}};
}

// The last part of the path, a folder's trailing '/' aside.
std::string LastPart(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return BaseName(trimmed);
}

ProgramKind FileKind(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return ProgramKind::Missing;
    if (S_ISDIR(status.st_mode))
        return ProgramKind::Folder;
    if (!S_ISREG(status.st_mode))
        return ProgramKind::Special;
    return ::access(path.c_str(), X_OK) == 0 ? ProgramKind::Executable : ProgramKind::PlainFile;
}

StartResult Failed(const std::string& sentence)
{
    return {false, sentence};
}

std::string JoinNames(const std::vector<SettingsProgram>& programs)
{
    std::string names;
    for (const SettingsProgram& program : programs)
        names += (names.empty() ? "" : ", ") + program.Arguments.front();
    return names;
}

} // namespace

std::string PosixPrograms::Launch(const Start& start)
{
    const std::string id = m_feedback && start.Announced ? m_feedback->Begin(start.Announcement) : "";
    const StartupIdKind kind = m_feedback ? m_feedback->IdKind() : StartupIdKind::X11StartupId;
    std::vector<std::string> environment =
        m_environment ? m_environment->ForStart(id, kind) : StartEnvironment::Capture().ForStart(id, kind);
    const LaunchOutcome outcome =
        LaunchDetached(start.Program, start.Arguments, {start.WorkingFolder, std::move(environment)});
    const bool started = outcome.At == LaunchOutcome::Stage::Started;
    if (!id.empty())
        m_feedback->End(id, started ? StartupEnd::AfterTimeout : StartupEnd::Now);
    return started ? std::string() : DescribeLaunchFailure(start.Program, outcome);
}

StartResult PosixPrograms::StartCommandLine(const std::string& commandLine)
{
    std::string problem;
    if (IsDesktopEntryProgram(commandLine)) {
        EntryCommand command = ResolveDesktopEntry(commandLine, CurrentSearchPath(), XdgDataFolders());
        const DesktopEntry& entry = command.Entry;
        problem = !command.Problem.empty() ? command.Problem
                                           : Launch({command.Program,
                                                     command.Arguments,
                                                     command.WorkingFolder,
                                                     {entry.Name, BaseName(command.Program), entry.Icon,
                                                      entry.StartupWmClass, entry.File},
                                                     entry.StartupNotify.value_or(true)});
    } else {
        ResolvedCommand command = ResolveCommandLine(commandLine, CurrentSearchPath());
        problem = !command.Problem.empty()
                      ? command.Problem
                      : Launch({command.Program, command.Arguments, {}, PlainAnnouncement(command.Program)});
    }
    if (problem.empty())
        return {true, {}};
    return Failed("Could not start \"" + commandLine + "\": " + problem + ". " + kCommandAdvice);
}

ProgramDescription PosixPrograms::Describe(const std::string& program) const
{
    if (IsDesktopEntryProgram(program))
        return DescribeDesktopEntry(program, XdgDataFolders());
    return {FileKind(program), LastPart(program), {}, {}};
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
    std::string problem = Launch({opener, {"xdg-open", home}, {}, PlainAnnouncement(opener)});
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
        std::string problem = Launch({found, candidate.Arguments, {}, PlainAnnouncement(found)});
        if (!problem.empty())
            return Failed(kDateTimeFailure + problem + ".");
        return {true, {}};
    }
    return Failed(kDateTimeFailure + std::string("none of ") + JoinNames(programs) +
                  " was found on the search path. Install the settings program of your desktop.");
}

} // namespace mastline
