// SettingsValues.h: what one settings file holds, apart from any window or model.
#pragma once

#include "model/BarSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace mastline {

// The settings file's name, in the folder the bar starts in; revlift offers the same name.
inline constexpr const char* kSettingsFileName = "mastline.ini";

// The file holds at most this many records; a larger count on line 5 reads this many.
inline constexpr int kMaxStoredEntries = 15;

// Texture is line 3; EntryCount the count of records, which the reader brings into 0..15; entry slots from
// EntryCount on stay empty.
struct SettingsValues : BarSettings {
    std::int16_t CountRead {0}; // line 5 as converted, before it was brought into 0..15
};

} // namespace mastline
