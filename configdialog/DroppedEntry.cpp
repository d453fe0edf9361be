// DroppedEntry.cpp: from a dropped file to a prefilled button entry.
#include "configdialog/DroppedEntry.h"

#include "configdialog/DropList.h"
#include "platform/Programs.h"

#include <climits>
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

DropResult FromDesktopEntry(const std::string& path, const ProgramDescription& entry)
{
    if (!entry.Problem.empty())
        return Refused("Nothing was added: " + entry.Problem + ".");
    std::string name = entry.Name;
    if (name.empty()) {
        name = FileName(path);
        name.resize(name.size() - kEntrySuffix.size());
    }
    if (!Storable(name) || !Storable(entry.Icon))
        return Refused("Nothing was added: the name or the icon of the desktop entry " + path +
                       " holds a line break, which the settings file cannot hold.");
    return {ButtonEntry {0, name, entry.Icon, path}, {}};
}

} // namespace

std::string QuotedForCommandLine(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"\"") : std::string(1, c);
    return quoted + "\"";
}

DropResult EntryForDrop(std::string_view uriList, int entryCount, const Programs& programs)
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
    const ProgramDescription described = programs.Describe(path);
    if (described.Kind == ProgramKind::DesktopEntry)
        return FromDesktopEntry(path, described);
    if (described.Kind == ProgramKind::Executable)
        return {ButtonEntry {0, described.Name, "", path}, {}};
    return {ButtonEntry {0, described.Name, "", "xdg-open " + QuotedForCommandLine(path)}, {}};
}

} // namespace mastline
