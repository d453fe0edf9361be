// IconThemeFuzzer.cpp: libFuzzer harness over the reading of a theme's index.theme. Besides crashes and
// leaks it traps on a broken promise: a parent or a folder that could lead out of the theme, or more
// folders than the bound.
#include "platform/pictures/IconTheme.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto index = mastline::ReadThemeIndex(text);
    if (!index)
        return 0;
    for (const std::string& parent : index->Inherits) {
        if (parent.empty() || parent.find('/') != std::string::npos || parent == "..")
            __builtin_trap();
    }
    if (index->Directories.size() > 4096)
        __builtin_trap();
    for (const mastline::ThemeDirectory& directory : index->Directories) {
        if (directory.Folder.empty() || directory.Folder[0] == '/' ||
            directory.Folder.find("..") != std::string::npos)
            __builtin_trap();
        (void)directory.MatchesSize(48, 2);
        (void)directory.SizeDistance(48, 2); // the arithmetic must not overflow on any size or scale
    }
    return 0;
}
