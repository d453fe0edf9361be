// SettingsWriter.cpp: SettingsValues out as lines ended by CR LF.
#include "settings/SettingsWriter.h"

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
    auto hasLineFeed = [](const std::string& text) { return text.find('\n') != std::string::npos; };
    if (hasLineFeed(values.Texture))
        return std::string("the texture");
    for (int slot = 0; slot < RecordsToWrite(values); ++slot) {
        const ButtonEntry& entry = values.Entries[static_cast<std::size_t>(slot)];
        std::string button = " of button " + std::to_string(slot + 1);
        if (hasLineFeed(entry.Name))
            return "the name" + button;
        if (hasLineFeed(entry.IconPath))
            return "the icon path" + button;
        if (hasLineFeed(entry.ProgramPath))
            return "the program path" + button;
    }
    return std::nullopt;
}

} // namespace mastline
