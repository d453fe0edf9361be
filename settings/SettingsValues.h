// SettingsValues.h: what one settings file holds, apart from any window or model.
#pragma once

#include "model/ButtonEntry.h"

#include <array>
#include <cstdint>
#include <string>

namespace mastline {

// The settings file's name, in the folder the bar starts in; revlift offers the same name.
inline constexpr const char* kSettingsFileName = "mastline.ini";

// The file holds at most this many records; a larger count on line 5 reads this many.
inline constexpr int kMaxStoredEntries = 15;

struct SettingsValues {
    std::string Texture;         // line 3, unchanged
    std::int16_t CountRead {0};  // line 5 as converted, before it was brought into 0..15
    std::int16_t EntryCount {0}; // the count of records; the reader brings CountRead into 0..15
    std::int16_t StartupState {0};
    std::int16_t HiddenMode {0};
    std::array<ButtonEntry, kMaxStoredEntries> Entries {}; // slots from EntryCount on stay empty
};

} // namespace mastline
