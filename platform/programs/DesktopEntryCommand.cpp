// DesktopEntryCommand.cpp: from a button's program to the entry's file, its checks and its command.
#include "platform/programs/DesktopEntryCommand.h"

#include "platform/programs/CommandLine.h"
#include "platform/programs/DesktopFileId.h"
#include "readers/desktopentry/ExecLine.h"

#include <algorithm>
#include <sys/stat.h>

namespace mastline {
namespace {

constexpr std::string_view kSuffix = ".desktop";
constexpr const char* kTerminal = "x-terminal-emulator";
constexpr const char* kOpener = "xdg-open";
constexpr const char* kApplication = "Application";
constexpr const char* kLink = "Link";

// The blanks that separate the words of a command line.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

EntryCommand Problem(std::string problem)
{
    EntryCommand command;
    command.Problem = std::move(problem);
    return command;
}

std::string JoinFolders(const std::vector<std::string>& folders)
{
    std::string joined;
    for (const std::string& folder : folders)
        joined += (joined.empty() ? "" : ", ") + folder + "/applications";
    return joined;
}

// The entry's file, or why there is none.
EntryCommand Locate(const std::string& program, const std::vector<std::string>& dataFolders)
{
    EntryCommand located;
    if (program.find('/') != std::string::npos) {
        located.Entry.File = program;
        return located;
    }
    located.Entry.File = FindDesktopFileId(program, dataFolders);
    if (located.Entry.File.empty())
        return Problem("no desktop entry " + program + " was found in the applications folders (" +
                       JoinFolders(dataFolders) + ")");
    return located;
}

// Why the entry may not be started whatever its type, or empty.
std::string Refusal(const DesktopEntry& entry)
{
    if (entry.Type.empty())
        return entry.File + " has no Type key, which a desktop entry must have";
    if (entry.Type != kApplication && entry.Type != kLink)
        return entry.File + " is neither an application nor a link (its Type key is " + entry.Type + ")";
    if (entry.Hidden)
        return entry.File + " is hidden (its Hidden key is true), which marks the entry as deleted";
    return {};
}

// Why an application may not be started, or empty.
std::string ApplicationRefusal(const DesktopEntry& entry, const std::string& searchPath)
{
    if (!entry.TryExec.empty()) {
        const bool installed = entry.TryExec.find('/') != std::string::npos
                                   ? ProblemWithProgramFile(entry.TryExec).empty()
                                   : !FindOnSearchPath(entry.TryExec, searchPath).empty();
        if (!installed)
            return "the program that the TryExec key of " + entry.File + " names, " + entry.TryExec +
                   ", is not installed";
    }
    if (!entry.Exec)
        return entry.File + " has no Exec key, so it names no program";
    return {};
}

// The opener with the address as its one argument, so that no blank, quote or ';' of it splits it. An
// address that starts with '-' would be taken for one of the opener's options, so it is refused.
EntryCommand LinkCommand(EntryCommand command, const std::string& searchPath)
{
    const DesktopEntry& entry = command.Entry;
    if (entry.Url.empty())
        return Problem(entry.File + " is a link (its Type key is Link) without a URL key, so it names no "
                                    "address to open");
    if (entry.Url.front() == '-')
        return Problem("the URL key of " + entry.File + " starts with '-', which " + kOpener +
                       " would take for an option");
    command.Program = FindOnSearchPath(kOpener, searchPath);
    if (command.Program.empty())
        return Problem(entry.File + " is a link, which " + kOpener + " opens, but " + kOpener +
                       " was not found on the search path; install the xdg-utils package");
    command.Arguments = {kOpener, entry.Url};
    return command;
}

// The file that the program word runs; a relative path counts from the working folder, where it is run.
std::string FindProgram(const std::string& word, const std::string& workingFolder,
                        const std::string& searchPath, std::string& problem)
{
    if (word.find('/') == std::string::npos) {
        std::string found = FindOnSearchPath(word, searchPath);
        if (found.empty())
            problem = word + " was not found on the search path";
        return found;
    }
    const std::string path = word.front() == '/' || workingFolder.empty() ? word : workingFolder + "/" + word;
    problem = ProblemWithProgramFile(path);
    return problem.empty() ? path : std::string();
}

} // namespace

bool IsDesktopEntryProgram(std::string_view program)
{
    if (program.size() <= kSuffix.size() || program.substr(program.size() - kSuffix.size()) != kSuffix)
        return false;
    if (program.find('/') == std::string_view::npos)
        return std::find_if(program.begin(), program.end(), IsBlank) == program.end();
    // A path may hold blanks, so only the file itself tells it from a command whose last word is an entry.
    struct stat status {};
    return stat(std::string(program).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

EntryCommand ResolveDesktopEntry(const std::string& program, const std::string& searchPath,
                                 const std::vector<std::string>& dataFolders)
{
    EntryCommand command = Locate(program, dataFolders);
    if (!command.Problem.empty())
        return command;
    DesktopEntryReading reading = ReadDesktopEntry(command.Entry.File);
    if (!reading.Entry)
        return Problem(reading.Problem);
    command.Entry = std::move(*reading.Entry);
    const DesktopEntry& entry = command.Entry;
    if (std::string refusal = Refusal(entry); !refusal.empty())
        return Problem(refusal);
    if (entry.Type == kLink)
        return LinkCommand(std::move(command), searchPath);
    if (std::string refusal = ApplicationRefusal(entry, searchPath); !refusal.empty())
        return Problem(refusal);

    ExecWords exec = ExpandExecLine(*entry.Exec, {entry.Icon, entry.Name, entry.File});
    if (!exec.Problem.empty())
        return Problem("the Exec key of " + entry.File + " is not valid: " + exec.Problem);
    if (entry.Terminal)
        exec.Words.insert(exec.Words.begin(), {kTerminal, "-e"});
    std::string problem;
    command.Program = FindProgram(exec.Words.front(), entry.Path, searchPath, problem);
    if (!problem.empty()) {
        if (entry.Terminal)
            return Problem(entry.File + " runs in a terminal (its Terminal key is true), but " + problem +
                           "; install a terminal emulator");
        return Problem("the program of " + entry.File + " cannot be run: " + problem);
    }
    command.Arguments = std::move(exec.Words);
    command.WorkingFolder = entry.Path;
    return command;
}

ProgramDescription DescribeDesktopEntry(const std::string& program,
                                        const std::vector<std::string>& dataFolders)
{
    ProgramDescription described {ProgramKind::DesktopEntry, {}, {}, {}};
    const EntryCommand located = Locate(program, dataFolders);
    if (!located.Problem.empty()) {
        described.Problem = located.Problem;
        return described;
    }
    const DesktopEntryReading reading = ReadDesktopEntry(located.Entry.File);
    if (!reading.Entry) {
        described.Problem = reading.Problem;
        return described;
    }
    described.Name = reading.Entry->Name;
    described.Icon = reading.Entry->Icon;
    return described;
}

} // namespace mastline
