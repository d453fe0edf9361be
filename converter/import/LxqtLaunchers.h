// LxqtLaunchers.h: the quick launch buttons of an LXQt panel configuration (panel.conf).
#pragma once

#include "converter/import/LauncherTexts.h"

#include <string_view>

namespace mastline {

// The apps\N\desktop values of the quick launch sections (the section named "quicklaunch", and any whose
// type is quicklaunch), section by section in the file's order, each by N from 1 up and, when the section
// has apps\size, only N up to it. Values are unquoted as Qt's settings files quote them. Buttons that hold
// a file or an action rather than a desktop entry, and values that are lists or typed values, are passed
// over with a note.
LauncherTexts ReadLxqtQuickLaunch(std::string_view text);

} // namespace mastline
