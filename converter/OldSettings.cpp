// OldSettings.cpp: the older settings format, line by line, into SettingsValues.
#include "converter/OldSettings.h"

#include <optional>
#include <string>

namespace mastline {

namespace {

std::string OfButton(const char* what, int slot)
{
    return std::string(what) + " of button " + std::to_string(slot + 1);
}

bool ReadRecords(FieldReader& fields, SettingsValues& values)
{
    for (int slot = 0; slot < values.EntryCount; ++slot) {
        std::optional<std::int16_t> index = fields.Nearest(OfButton("the index", slot));
        std::optional<std::string> name = fields.Text(OfButton("the name", slot));
        std::optional<std::string> icon = fields.Text(OfButton("the icon path", slot));
        std::optional<std::string> program = fields.Text(OfButton("the program path", slot));
        if (fields.Failed())
            return false;
        values.Entries[static_cast<std::size_t>(slot)] = {*index, std::move(*name), std::move(*icon),
                                                          std::move(*program)};
    }
    return true;
}

OldSettingsResult Damaged(const FieldReader& fields)
{
    OldSettingsResult result;
    result.Kind = OldFileKind::Damaged;
    result.Error = fields.Error();
    return result;
}

} // namespace

OldSettingsResult ReadOldSettings(LineReader& lines)
{
    FieldReader fields(lines);
    std::optional<std::string> texture = fields.Text("the texture");
    if (!texture)
        return Damaged(fields);
    OldSettingsResult result;
    if (*texture == kCurrentVersionLine) {
        result.Kind = OldFileKind::Current;
        return result;
    }
    std::optional<std::int16_t> count = fields.Nearest("the number of buttons");
    if (count && *count > kMaxStoredEntries)
        fields.Refuse("the number of buttons, at most " + std::to_string(kMaxStoredEntries),
                      FieldReader::Quote(std::to_string(*count)));
    if (fields.Failed())
        return Damaged(fields);
    result.Values.Texture = std::move(*texture);
    result.Values.CountRead = *count;
    result.Values.EntryCount = *count;
    if (!ReadRecords(fields, result.Values))
        return Damaged(fields);
    result.Kind = OldFileKind::Old;
    return result;
}

OldSettingsResult ReadOldSettings(std::string_view bytes)
{
    LineReader lines(LineReader::FromBytes(bytes));
    return ReadOldSettings(lines);
}

} // namespace mastline
