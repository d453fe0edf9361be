// SettingsWriter.h: the settings file's bytes, as the bar and the converter write them.
#pragma once

#include "settings/SettingsValues.h"

#include <optional>
#include <string>

namespace mastline {

// The ten header lines, then four lines per record for records 0 to EntryCount - 1 (none when EntryCount
// is 0 or less, at most 15), every line ended by CR LF. Line 5 holds EntryCount, or 15 when it is larger,
// so that the count always matches the records written. Integers go out in plain decimal; strings exactly
// as held. CountRead is not written.
std::string FormatSettings(const SettingsValues& values);

// A field that could not be stored as one line, and why, for the user: "the name of button 3 holds a
// line break" or "... is longer than 65536 bytes"; nothing when every field is storable.
std::optional<std::string> FindUnstorableField(const SettingsValues& values);

} // namespace mastline
