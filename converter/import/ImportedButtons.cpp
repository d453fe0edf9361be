// ImportedButtons.cpp: desktop entries into buttons, with a sentence for every launcher left out.
#include "converter/import/ImportedButtons.h"

#include "platform/Quoted.h"
#include "platform/programs/DesktopFileId.h"
#include "readers/desktopentry/DesktopEntry.h"
#include "settings/SettingsValues.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace mastline {

namespace {

constexpr std::string_view kDesktopSuffix = ".desktop";

// The launcher's path or id for a sentence, a line break or NUL in it shown as '?' so the sentence stays one
// line.
std::string Described(const Launcher& launcher)
{
    std::string text = launcher.Id.empty() ? launcher.Path : launcher.Id;
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\0')
            c = '?';
    return Quoted(text);
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

// The file's name without ".desktop", for an entry without a Name.
std::string FileStem(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.size() > kDesktopSuffix.size() &&
        name.compare(name.size() - kDesktopSuffix.size(), kDesktopSuffix.size(), kDesktopSuffix) == 0)
        name.resize(name.size() - kDesktopSuffix.size());
    return name;
}

// Which field the settings file could not hold as one line, if any.
std::optional<std::string> Unstorable(const ButtonEntry& button)
{
    const auto bad = [](const std::string& text) {
        return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
    };
    if (bad(button.Name))
        return "its name";
    if (bad(button.IconPath))
        return "its icon";
    if (bad(button.ProgramPath))
        return "its path";
    return std::nullopt;
}

// The button of one launcher, or a note saying why there is none.
std::optional<ButtonEntry> MakeButton(const Launcher& launcher, const std::vector<std::string>& dataFolders,
                                      std::string_view source, std::vector<std::string>& notes)
{
    const std::string leftOut =
        std::string(source) + "'s launcher " + Described(launcher) + " was left out: ";
    if (const auto bad = launcher.Id + launcher.Path;
        bad.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        notes.push_back(leftOut +
                        "its path holds a line break or a NUL, which the settings file cannot hold.");
        return std::nullopt;
    }
    const std::string path =
        launcher.Id.empty() ? launcher.Path : FindDesktopFileId(launcher.Id, dataFolders);
    if (path.empty()) {
        notes.push_back(leftOut + "no desktop file of that name is in the applications folders.");
        return std::nullopt;
    }
    const DesktopEntryReading reading = ReadDesktopEntry(path);
    if (!reading.Entry) {
        notes.push_back(leftOut + reading.Problem + ".");
        return std::nullopt;
    }
    const DesktopEntry& entry = *reading.Entry;
    if (entry.Hidden) {
        notes.push_back(leftOut + "its desktop entry is marked Hidden, as deleted entries are.");
        return std::nullopt;
    }
    ButtonEntry button;
    button.Name = entry.Name.empty() ? FileStem(path) : entry.Name;
    // A relative icon path would be taken relative to the settings folder: the entry's own icon is meant.
    const bool relativePath = entry.Icon.find('/') != std::string::npos && entry.Icon.front() != '/';
    button.IconPath = relativePath ? "" : entry.Icon;
    button.ProgramPath = launcher.Id.empty() ? ProgramFor(path, dataFolders) : launcher.Id;
    if (const std::optional<std::string> field = Unstorable(button)) {
        notes.push_back(leftOut + *field +
                        " holds a line break or a NUL, which the settings file cannot hold.");
        return std::nullopt;
    }
    return button;
}

} // namespace

std::string ProgramFor(const std::string& path, const std::vector<std::string>& dataFolders)
{
    for (std::string folder : dataFolders) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        const std::string applications = folder + "/applications/";
        if (path.rfind(applications, 0) != 0)
            continue;
        std::string id = path.substr(applications.size());
        for (char& c : id)
            if (c == '/')
                c = '-';
        const std::string found = FindDesktopFileId(id, dataFolders);
        return !found.empty() && SameFile(found, path) ? id : path;
    }
    return path;
}

ImportedButtons BuildButtons(const std::vector<Launcher>& launchers,
                             const std::vector<std::string>& dataFolders, std::string_view source)
{
    ImportedButtons imported;
    std::string leftOver;
    for (const Launcher& launcher : launchers) {
        if (imported.Buttons.size() == static_cast<std::size_t>(kMaxStoredEntries)) {
            leftOver += (leftOver.empty() ? "" : ", ") + Described(launcher);
            continue;
        }
        if (std::optional<ButtonEntry> button = MakeButton(launcher, dataFolders, source, imported.Notes)) {
            button->Index = static_cast<std::int16_t>(imported.Buttons.size() + 1);
            imported.Buttons.push_back(std::move(*button));
        }
    }
    if (!leftOver.empty())
        imported.Notes.push_back("The bar holds " + std::to_string(kMaxStoredEntries) +
                                 " buttons; these launchers were left out: " + leftOver + ".");
    return imported;
}

} // namespace mastline
