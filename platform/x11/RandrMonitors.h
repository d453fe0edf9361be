// RandrMonitors.h: the monitors and the size of the screen, asked of the X server (RandR 1.5).
#pragma once

#include "platform/x11/MonitorChoice.h"

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace mastline {

struct ScreenLayout {
    ScreenRect Root;                   // empty when the server does not answer
    std::vector<MonitorInfo> Monitors; // active ones only
};

// Asks the server for the root window's rectangle (the connection's setup keeps the size it had at start)
// and its monitors, none when it has no RandR 1.5 or lists none. Two round trips, whatever the count.
ScreenLayout ReadScreenLayout(xcb_connection_t* connection, xcb_window_t root);

// Asks for RandR's notifications of screen, output and CRTC changes on the root, keeping what the
// connection had asked for; false without RandR.
bool WatchScreenChanges(xcb_connection_t* connection, xcb_window_t root);

// True for a RandR notification of a screen, output or CRTC change.
bool IsScreenChange(xcb_connection_t* connection, const xcb_generic_event_t& event);

} // namespace mastline
