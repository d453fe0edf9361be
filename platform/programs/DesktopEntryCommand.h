// DesktopEntryCommand.h: what starting a desktop entry runs: its program, arguments and working folder.
#pragma once

#include "platform/Programs.h"
#include "readers/desktopentry/DesktopEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// A button's program is a desktop entry when the whole of it names one: a desktop file id (ending in
// ".desktop", with no blank and no '/'), looked up in the data folders, or the path of an existing file
// ending in ".desktop", blanks allowed. Anything else, such as "gtk-launch app.desktop", is a command line.
// A path is looked at (stat, relative to the current folder), never opened.
bool IsDesktopEntryProgram(std::string_view program);

struct EntryCommand {
    std::string Program; // the file to execute; empty when Problem is set
    std::vector<std::string>
        Arguments;             // the argument vector, the program's name as the Exec key writes it first
    std::string WorkingFolder; // the entry's Path; empty for the bar's own
    DesktopEntry Entry;        // what was read, for the desktop's startup feedback
    std::string Problem;       // a clause naming the file and the key; empty when Program is set
};

// Reads the entry and makes its command as the desktop's own launchers do for a start with no files: Exec
// expanded (see ExpandExecLine), the program looked up in searchPath, Terminal=true wrapped in
// "x-terminal-emulator -e", Path as the working folder. DBusActivatable is not used: the entry is started
// by its Exec like any other, so it is never started by D-Bus. An entry of Type Link runs "xdg-open URL",
// the URL key as one argument, in the bar's own folder. An entry that is missing, malformed, hidden, of
// another Type, an application without Exec or whose TryExec program is not installed, or a link without
// URL or whose URL starts with '-', gets a Problem.
EntryCommand ResolveDesktopEntry(const std::string& program, const std::string& searchPath,
                                 const std::vector<std::string>& dataFolders);

// What the desktop entry that `program` names says of itself (see IsDesktopEntryProgram; an id is looked
// up in dataFolders): its Name and Icon, or the Problem that keeps it from being found or read. The Kind is
// always DesktopEntry.
ProgramDescription DescribeDesktopEntry(const std::string& program,
                                        const std::vector<std::string>& dataFolders);

} // namespace mastline
