// PreferX11.h: runs the bar on X11 (XWayland) under a Wayland session, since it needs absolute placement.
#pragma once

#include <string>

namespace mastline {

struct SessionEnvironment {
    std::string QtPlatform;     // QT_QPA_PLATFORM
    std::string Display;        // DISPLAY
    std::string WaylandDisplay; // WAYLAND_DISPLAY
    std::string SessionType;    // XDG_SESSION_TYPE
};

// True under a Wayland session that offers an X server (DISPLAY set), unless the user chose a Qt platform.
bool ShouldPreferX11(const SessionEnvironment& environment);

// Sets QT_QPA_PLATFORM=xcb when ShouldPreferX11 holds for the process's environment, and has Qt send
// its pictures to the X server over the socket rather than through shared memory (unless the user chose):
// a shared-memory flush waits for the server's reply, which wakes Qt's event thread and then the main
// thread at every tick of the clock, five wake-ups a second where one suffices. Call it before the
// QApplication exists. Both are the bar's own settings: the programs it starts get the environment taken
// before this call (see StartEnvironment), so a Qt program started from the bar keeps shared memory and
// the platform of the session.
void PreferX11();

} // namespace mastline
