// OldSettings.h: reads a settings file of the older revision: texture, count, then the records.
#pragma once

#include "platform/files/LineReader.h"
#include "settings/FieldReader.h"
#include "settings/SettingsValues.h"

#include <string_view>

namespace mastline {

// The first line of a file that is already in the current format, exactly.
inline constexpr std::string_view kCurrentVersionLine = "*VERSION 2*";

enum class OldFileKind {
    Old,     // read: Values holds what to write in the current format
    Current, // the first line is kCurrentVersionLine; nothing more was read
    Damaged  // Error tells the line and what was expected there
};

struct OldSettingsResult {
    OldFileKind Kind {OldFileKind::Damaged};
    // For an old file: Texture as read, EntryCount the count by conversion A (it may be 0 or less, which
    // holds no record), records 0 to EntryCount - 1 with Index by conversion A; start state and hidden
    // mode 0.
    SettingsValues Values;
    ReadError Error;
};

// Reads line 1, then, unless the file is current, the count and every record it announces, and nothing
// after them. A count above 15 is refused: the old table has no slot for the sixteenth record.
OldSettingsResult ReadOldSettings(LineReader& lines);
OldSettingsResult ReadOldSettings(std::string_view bytes);

} // namespace mastline
