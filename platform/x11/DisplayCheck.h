// DisplayCheck.h: whether the X display can be opened, and if not, why, as a sentence in place of Qt's abort.
#pragma once

#include <string>

namespace mastline {

struct DisplayEnvironment {
    std::string QtPlatform;     // $QT_QPA_PLATFORM
    std::string Display;        // $DISPLAY
    std::string WaylandDisplay; // $WAYLAND_DISPLAY
};

// Empty when the program may go on: the display answers, or Qt is told to use another platform (the
// tests' offscreen one), or Qt will choose Wayland on its own. Otherwise a sentence that names the
// display (or says that none is set), for stderr and an exit status of 1.
std::string DisplayProblem(const DisplayEnvironment& environment);

DisplayEnvironment ProcessDisplayEnvironment();

} // namespace mastline
