// ButtonEntry.h: the record of one user button, shared by the bar and the converter.
#pragma once

#include <cstdint>
#include <string>

namespace mastline {

// Strings are kept as the bytes of the settings file, so that any text round-trips unchanged.
struct ButtonEntry {
    std::int16_t Index {0};
    std::string Name;
    std::string IconPath;
    std::string ProgramPath;

    bool operator==(const ButtonEntry&) const = default;
};

} // namespace mastline
