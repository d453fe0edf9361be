// XcbBarWindow.h: the window of the two raw xcb programs: a 64 x 1152 column at the right edge.
#pragma once

#include <xcb/xcb.h>

namespace bench {

constexpr int kBarWidth = 64;
constexpr int kBarHeight = 18 * 64;

struct XcbBar {
    xcb_connection_t* Connection = nullptr;
    xcb_screen_t* Screen = nullptr;
    xcb_window_t Window = 0;
    xcb_gcontext_t Face = 0; // the button faces' grey
    xcb_gcontext_t Ink = 0;  // the clock's digits
};

// Connects, creates the window with the given event mask and maps it. False (with a line on stderr) when
// the server cannot be reached.
bool OpenBar(XcbBar& bar, uint32_t eventMask);

// Paints the whole column in the face colour (what an Expose asks for).
void PaintBar(const XcbBar& bar);

} // namespace bench
