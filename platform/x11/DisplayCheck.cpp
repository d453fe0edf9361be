// DisplayCheck.cpp: a connection to the X server, opened and closed again at once.
#include "platform/x11/DisplayCheck.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace mastline {

namespace {

bool QtUsesX11(const DisplayEnvironment& environment)
{
    if (!environment.QtPlatform.empty())
        return environment.QtPlatform.rfind("xcb", 0) == 0;
    return !(environment.Display.empty() && !environment.WaylandDisplay.empty());
}

const char* Reason(int error)
{
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "that is not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the display has no such screen";
    case XCB_CONN_ERROR:
        return "no X server answers there, or it refused the connection";
    default:
        return "the X server refused the connection";
    }
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string DisplayProblem(const DisplayEnvironment& environment)
{
    if (!QtUsesX11(environment))
        return "";
    if (environment.Display.empty())
        return "No X display is set (DISPLAY is empty): start the program in an X session, or set DISPLAY.";
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(environment.Display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection); // also frees a connection in the error state
    if (error == 0)
        return "";
    return "The X display \"" + environment.Display + "\" cannot be opened: " + Reason(error) +
           ". Check DISPLAY, or start the program in an X session.";
}

DisplayEnvironment ProcessDisplayEnvironment()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

} // namespace mastline
