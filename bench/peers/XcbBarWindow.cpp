// XcbBarWindow.cpp: opens and paints the column of the raw xcb programs.
#include "XcbBarWindow.h"

#include <cstdio>

namespace bench {
namespace {

xcb_gcontext_t MakeGc(const XcbBar& bar, uint32_t colour)
{
    const xcb_gcontext_t gc = xcb_generate_id(bar.Connection);
    // The server reads the values in ascending order of their mask bits, so the colour must come
    // before the 0 that turns graphics exposures off.
    const uint32_t values[] {colour, 0};
    xcb_create_gc(bar.Connection, gc, bar.Window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    return gc;
}

} // namespace

bool OpenBar(XcbBar& bar, uint32_t eventMask)
{
    bar.Connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(bar.Connection)) {
        std::fputs("cannot connect to the X server (is DISPLAY set?)\n", stderr);
        return false;
    }
    // Takes the first screen in the setup data; the pointer refers to memory the connection owns,
    // so it is valid only while the connection stays open.
    bar.Screen = xcb_setup_roots_iterator(xcb_get_setup(bar.Connection)).data;
    bar.Window = xcb_generate_id(bar.Connection);
    // No background (the default): the program paints every pixel itself, as the bar does.
    const uint32_t values[] {eventMask};
    // On a 1920-pixel-wide screen the left edge is 1920 - 64 = 1856. The event mask is set before
    // the window is mapped, so the first Expose cannot be missed.
    xcb_create_window(bar.Connection, XCB_COPY_FROM_PARENT, bar.Window, bar.Screen->root,
                      static_cast<int16_t>(bar.Screen->width_in_pixels - kBarWidth), 0, kBarWidth, kBarHeight,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, bar.Screen->root_visual, XCB_CW_EVENT_MASK, values);
    bar.Face = MakeGc(bar, 0x9a9a9a);
    bar.Ink = MakeGc(bar, 0x203020);
    xcb_map_window(bar.Connection, bar.Window);
    xcb_flush(bar.Connection);
    return true;
}

// Only queues the request, so the caller must flush; it also covers any digits, which have to be
// painted after it.
void PaintBar(const XcbBar& bar)
{
    const xcb_rectangle_t all {0, 0, kBarWidth, kBarHeight};
    xcb_poly_fill_rectangle(bar.Connection, bar.Window, bar.Face, 1, &all);
}

} // namespace bench
