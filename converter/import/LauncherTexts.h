// LauncherTexts.h: what a reader of another bar's configuration text found: its launchers, and sentences.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mastline {

// A bar lists far fewer launchers than this; more are not looked at, so that a hostile file costs little.
inline constexpr std::size_t kMaxLaunchersRead = 256;

struct LauncherTexts {
    std::vector<std::string> Items; // as the configuration names them: a path, a file: address or an id
    std::vector<std::string> Notes; // sentences about what was passed over, for the user
};

} // namespace mastline
