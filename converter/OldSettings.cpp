// OldSettings.cpp: the older settings format, line by line, into SettingsValues.
#include "converter/OldSettings.h"

#include "settings/RecordReader.h"

#include <optional>
#include <string>

namespace mastline {

namespace {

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
