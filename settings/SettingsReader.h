// SettingsReader.h: reads the settings file format from lines, without touching any model.
#pragma once

#include "platform/files/LineReader.h"
#include "settings/FieldReader.h"
#include "settings/SettingsValues.h"

#include <string_view>

namespace mastline {

struct SettingsReadResult {
    SettingsValues Values; // meaningful only when Ok()
    bool Succeeded {false};
    ReadError Error; // set when not Ok()

    bool Ok() const { return Succeeded; }
};

// Reads the ten header lines and then every record the count announces, and nothing after them. The
// marker lines 1, 2, 4, 6, 8 and 10 must be there but their text is not compared. A count above 15 reads
// 15 records; a count below 0 reads none (EntryCount 0). Records are read whatever the screen would show,
// so that a later save never writes stale slots over stored ones.
SettingsReadResult ReadSettings(LineReader& lines);
SettingsReadResult ReadSettings(std::string_view bytes);

} // namespace mastline
