// DroppedEntry.cpp: from a dropped file to a prefilled button entry.
#include "configdialog/DroppedEntry.h"

#include "configdialog/DropList.h"
#include "platform/programs/DesktopEntryCommand.h"
#include "readers/desktopentry/DesktopEntry.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {
namespace {

constexpr std::string_view kEntrySuffix = ".desktop";

std::string FileName(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return trimmed.substr(trimmed.rfind('/') + 1);
}

bool IsExecutableFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

DropResult Refused(std::string sentence)
{
    return {std::nullopt, std::move(sentence)};
}

// Addresses that name this machine are its files too; without a name only the empty host and localhost are.
std::string LocalHostName()
{
    char name[HOST_NAME_MAX + 1] {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// A line break would split the entry's line in the settings file, a NUL would end it.
bool Storable(const std::string& text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

DropResult FromDesktopEntry(const std::string& path)
{
    const DesktopEntryReading reading = ReadDesktopEntry(path);
    if (!reading.Entry)
        return Refused("Nothing was added: " + reading.Problem + ".");
    std::string name = reading.Entry->Name;
    if (name.empty()) {
        name = FileName(path);
        name.resize(name.size() - kEntrySuffix.size());
    }
    if (!Storable(name) || !Storable(reading.Entry->Icon))
        return Refused("Nothing was added: the name or the icon of the desktop entry " + path +
                       " holds a line break, which the settings file cannot hold.");
    return {ButtonEntry {0, name, reading.Entry->Icon, path}, {}};
}

} // namespace

std::string QuotedForCommandLine(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"\"") : std::string(1, c);
    return quoted + "\"";
}

DropResult EntryForDrop(std::string_view uriList, int entryCount)
{
    if (entryCount >= kMaxEntries)
        return Refused("The bar is full: it holds 15 buttons, the most it can. Delete a button in the "
                       "configuration dialog to make room for another.");
    const DropList list = ReadDropList(uriList, LocalHostName());
    if (!list.Problem.empty())
        return Refused(list.Problem);
    if (list.LocalFiles.empty())
        return Refused(list.Refusal.empty()
                           ? "Nothing was added: the drop held no file. Drop a program, a desktop entry or a "
                             "document."
                           : list.Refusal);
    const std::string& path = list.LocalFiles.front();
    if (IsDesktopEntryProgram(path))
        return FromDesktopEntry(path);
    if (IsExecutableFile(path))
        return {ButtonEntry {0, FileName(path), "", path}, {}};
    return {ButtonEntry {0, FileName(path), "", "xdg-open " + QuotedForCommandLine(path)}, {}};
}

} // namespace mastline
