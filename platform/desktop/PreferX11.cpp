// PreferX11.cpp: the choice of the Qt platform under Wayland.
#include "platform/desktop/PreferX11.h"

#include <cstdlib>

namespace mastline {

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool ShouldPreferX11(const SessionEnvironment& environment)
{
    const bool wayland = !environment.WaylandDisplay.empty() || environment.SessionType == "wayland";
    return wayland && !environment.Display.empty() && environment.QtPlatform.empty();
}

void PreferX11()
{
    const SessionEnvironment environment {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                          Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
    if (ShouldPreferX11(environment))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}

} // namespace mastline
