// SettingsWriter.cpp: SettingsValues out as lines ended by CR LF.
#include "settings/SettingsWriter.h"

#include "platform/files/LineReader.h"

#include <algorithm>

namespace mastline {

namespace {

int RecordsToWrite(const SettingsValues& values)
{
    return std::clamp<int>(values.EntryCount, 0, kMaxStoredEntries);
}

void Line(std::string& out, std::string_view text)
{
    out.append(text);
    out.append("\r\n");
}

} // namespace

std::string FormatSettings(const SettingsValues& values)
{
    int records = RecordsToWrite(values);
    int count = std::min<int>(values.EntryCount, kMaxStoredEntries);
    std::string out;
    Line(out, "*VERSION 2*");
    Line(out, "*TEXTURE*");
    Line(out, values.Texture);
    Line(out, "*NUMENTRIES*");
    Line(out, std::to_string(count));
    Line(out, "*STARTUPSTATE*");
    Line(out, std::to_string(values.StartupState));
    Line(out, "*YOURIQ*");
    Line(out, std::to_string(values.HiddenMode));
    Line(out, "*Begin*");
    for (int slot = 0; slot < records; ++slot) {
        const ButtonEntry& entry = values.Entries[static_cast<std::size_t>(slot)];
        Line(out, std::to_string(entry.Index));
        Line(out, entry.Name);
        Line(out, entry.IconPath);
        Line(out, entry.ProgramPath);
    }
    return out;
}

std::optional<std::string> FindUnstorableField(const SettingsValues& values)
{
    // A line feed would split the field; a line longer than the reader takes would make the file unreadable.
    auto problem = [](const std::string& text) -> std::optional<std::string> {
        if (text.find('\n') != std::string::npos)
            return std::string(" holds a line break");
        if (text.size() > LineReader::kMaxLineLength)
            return " is longer than " + std::to_string(LineReader::kMaxLineLength) + " bytes";
        return std::nullopt;
    };
    if (auto found = problem(values.Texture))
        return "the texture" + *found;
    for (int slot = 0; slot < RecordsToWrite(values); ++slot) {
        const ButtonEntry& entry = values.Entries[static_cast<std::size_t>(slot)];
        const std::string button = " of button " + std::to_string(slot + 1);
        if (auto found = problem(entry.Name))
            return "the name" + button + *found;
        if (auto found = problem(entry.IconPath))
            return "the icon path" + button + *found;
        if (auto found = problem(entry.ProgramPath))
            return "the program path" + button + *found;
    }
    return std::nullopt;
}

} // namespace mastline
