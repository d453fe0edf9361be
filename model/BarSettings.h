// BarSettings.h: what the settings file holds, as one value that the file's values and the model share.
#pragma once

#include "model/ButtonEntry.h"

#include <array>
#include <cstdint>
#include <string>

namespace mastline {

inline constexpr int kMaxEntries = 15;

// Copied as a whole between the file's values, the model and the dialog's kept copy, so that a field
// added here is carried by all of them.
struct BarSettings {
    std::string Texture; // the texture's name as written, unchanged
    std::int16_t EntryCount {0};
    std::int16_t StartupState {0};
    std::int16_t HiddenMode {0};
    std::array<ButtonEntry, kMaxEntries> Entries {};
};

} // namespace mastline
