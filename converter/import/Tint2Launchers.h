// Tint2Launchers.h: the launcher items of a tint2 configuration (tint2rc).
#pragma once

#include "converter/import/LauncherTexts.h"

#include <string_view>

namespace mastline {

// The values of the launcher_item_app lines, in their order: paths (which may start with "~/") or
// desktop file names. launcher_apps_dir lines, which name whole folders, are not taken: a note says so.
LauncherTexts ReadTint2Launchers(std::string_view text);

} // namespace mastline
