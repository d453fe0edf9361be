// PrintEntry.h: readable test messages for button entries.
#pragma once

#include "model/ButtonEntry.h"

#include <ostream>

namespace mastline {

inline void PrintTo(const ButtonEntry& entry, std::ostream* out)
{
    *out << "{" << entry.Index << ", \"" << entry.Name << "\", \"" << entry.IconPath << "\", \""
         << entry.ProgramPath << "\"}";
}

} // namespace mastline
