// DroppedEntry.cpp: from a dropped file to a prefilled button entry.
#include "configdialog/DroppedEntry.h"

#include "platform/programs/DesktopEntry.h"
#include "platform/programs/DesktopEntryCommand.h"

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

DropResult EntryForDrop(const std::vector<std::string>& localFiles, const std::vector<std::string>& others,
                        int entryCount)
{
    if (entryCount >= kMaxEntries)
        return Refused("The bar is full: it holds 15 buttons, the most it can. Delete a button in the "
                       "configuration dialog to make room for another.");
    if (localFiles.empty())
        return Refused("Nothing was added: " +
                       (others.empty() ? std::string("the drop held no file")
                                       : others.front() + " is not a file on this computer") +
                       ". Drop a program, a desktop entry or a document.");
    const std::string& path = localFiles.front();
    if (path.find_first_of("\r\n") != std::string::npos)
        return Refused(
            "Nothing was added: the path of the dropped file holds a line break, which the settings "
            "file cannot hold.");
    if (IsDesktopEntryProgram(path))
        return FromDesktopEntry(path);
    if (IsExecutableFile(path))
        return {ButtonEntry {0, FileName(path), "", path}, {}};
    return {ButtonEntry {0, FileName(path), "", "xdg-open " + QuotedForCommandLine(path)}, {}};
}

} // namespace mastline
