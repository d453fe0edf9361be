// SettingsReader.cpp: the settings file, line by line, into SettingsValues.
#include "settings/SettingsReader.h"

#include "settings/RecordReader.h"

#include <algorithm>
#include <optional>
#include <string>

namespace mastline {

namespace {

bool ReadHeader(FieldReader& fields, SettingsValues& values)
{
    fields.Text("the header line \"*VERSION 2*\"");
    fields.Text("the header line \"*TEXTURE*\"");
    std::optional<std::string> texture = fields.Text("the texture");
    fields.Text("the header line \"*NUMENTRIES*\"");
    std::optional<std::int16_t> count = fields.Nearest("the number of buttons");
    fields.Text("the header line \"*STARTUPSTATE*\"");
    std::optional<std::int16_t> startup = fields.Floor("the start state");
    fields.Text("the header line \"*YOURIQ*\"");
    std::optional<std::int16_t> hidden = fields.Floor("the hidden mode");
    fields.Text("the header line \"*Begin*\"");
    if (fields.Failed())
        return false;
    values.Texture = std::move(*texture);
    values.CountRead = *count;
    values.EntryCount = static_cast<std::int16_t>(std::clamp<int>(*count, 0, kMaxStoredEntries));
    values.StartupState = *startup;
    values.HiddenMode = *hidden;
    return true;
}

} // namespace

SettingsReadResult ReadSettings(LineReader& lines)
{
    FieldReader fields(lines);
    SettingsReadResult result;
    if (!ReadHeader(fields, result.Values)) {
        result.Error = fields.Error();
        return result;
    }
    if (!ReadRecords(fields, result.Values)) {
        result.Error = fields.Error();
        return result;
    }
    result.Succeeded = true;
    return result;
}

SettingsReadResult ReadSettings(std::string_view bytes)
{
    LineReader lines(LineReader::FromBytes(bytes));
    return ReadSettings(lines);
}

} // namespace mastline
