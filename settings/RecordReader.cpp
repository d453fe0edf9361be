// RecordReader.cpp: the button records, field by field, each named for the user's message.
#include "settings/RecordReader.h"

#include <optional>
#include <string>

namespace mastline {

namespace {

std::string OfButton(const char* what, int slot)
{
    return std::string(what) + " of button " + std::to_string(slot + 1);
}

bool ReadRecord(FieldReader& fields, int slot, ButtonEntry& entry)
{
    std::optional<std::int16_t> index = fields.Nearest(OfButton("the index", slot));
    std::optional<std::string> name = fields.Text(OfButton("the name", slot));
    std::optional<std::string> icon = fields.Text(OfButton("the icon path", slot));
    std::optional<std::string> program = fields.Text(OfButton("the program path", slot));
    if (fields.Failed())
        return false;
    entry = {*index, std::move(*name), std::move(*icon), std::move(*program)};
    return true;
}

} // namespace

bool ReadRecords(FieldReader& fields, SettingsValues& values)
{
    for (int slot = 0; slot < values.EntryCount; ++slot)
        if (!ReadRecord(fields, slot, values.Entries[static_cast<std::size_t>(slot)]))
            return false;
    return true;
}

} // namespace mastline
