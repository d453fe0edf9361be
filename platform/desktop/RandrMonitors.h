// RandrMonitors.h: the monitors and the size of the screen, asked of the X server (RandR 1.5).
#pragma once

#include "platform/desktop/MonitorChoice.h"

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace mastline {

// Asks the server for its monitors, active ones only; empty when it has no RandR 1.5 or lists none.
std::vector<MonitorInfo> ListMonitors(xcb_connection_t* connection, xcb_window_t root);

// The root window's rectangle, from the server (the connection's setup keeps the size it had at start).
ScreenRect RootArea(xcb_connection_t* connection, xcb_window_t root);

// Asks for RandR's notifications of screen, output and CRTC changes on the root, keeping what the
// connection had asked for; false without RandR.
bool WatchScreenChanges(xcb_connection_t* connection, xcb_window_t root);

// True for a RandR notification of a screen, output or CRTC change.
bool IsScreenChange(xcb_connection_t* connection, const xcb_generic_event_t& event);

} // namespace mastline
