// XcbLowerBound.cpp: the least a bar can do: map a 64 x 1152 window and paint it, then wait for events.
// It paints again only when the server asks (an Expose), so at rest it never wakes.
#include "XcbBarWindow.h"

#include <cstdlib>

int main()
{
    bench::XcbBar bar;
    if (!bench::OpenBar(bar, XCB_EVENT_MASK_EXPOSURE))
        return 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(bar.Connection)) {
        if ((event->response_type & 0x7f) == XCB_EXPOSE &&
            reinterpret_cast<xcb_expose_event_t*>(event)->count == 0) {
            bench::PaintBar(bar);
            xcb_flush(bar.Connection);
        }
        std::free(event);
    }
    return 0;
}
