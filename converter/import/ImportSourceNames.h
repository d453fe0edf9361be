// ImportSourceNames.h: the bars and desktops whose launchers revlift can import, by the names users type.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mastline {

inline constexpr std::array<std::string_view, 5> kImportSources {"plank", "tint2", "xfce4-panel",
                                                                 "lxqt-panel", "gnome"};

inline bool IsImportSource(std::string_view name)
{
    for (const std::string_view source : kImportSources)
        if (source == name)
            return true;
    return false;
}

// "plank, tint2, xfce4-panel, lxqt-panel and gnome", for sentences.
inline std::string KnownImportSources()
{
    std::string text;
    for (std::size_t i = 0; i < kImportSources.size(); ++i) {
        if (i > 0)
            text += i + 1 == kImportSources.size() ? " and " : ", ";
        text += kImportSources[i];
    }
    return text;
}

} // namespace mastline
