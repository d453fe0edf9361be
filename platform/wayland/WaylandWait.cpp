// WaylandWait.cpp: a bounded wait on a Wayland queue, with poll on the connection's descriptor.
#include "platform/wayland/WaylandWait.h"

#include <cerrno>
#include <poll.h>
#include <wayland-client.h>

namespace mastline {

namespace {

int Prepare(wl_display* display, wl_event_queue* queue)
{
    return queue ? wl_display_prepare_read_queue(display, queue) : wl_display_prepare_read(display);
}

int DispatchPending(wl_display* display, wl_event_queue* queue)
{
    return queue ? wl_display_dispatch_queue_pending(display, queue) : wl_display_dispatch_pending(display);
}

} // namespace

bool DispatchUntil(wl_display* display, wl_event_queue* queue, const std::function<bool()>& done,
                   std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!done()) {
        while (Prepare(display, queue) != 0)
            if (DispatchPending(display, queue) < 0)
                return false;
        if (done()) {
            wl_display_cancel_read(display);
            return true;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        pollfd descriptor {wl_display_get_fd(display), POLLIN, 0};
        const int ready = poll(&descriptor, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            if (wl_display_read_events(display) < 0)
                return false;
        } else {
            wl_display_cancel_read(display);
            if (ready < 0 && errno != EINTR)
                return false;
        }
        if (DispatchPending(display, queue) < 0)
            return false;
    }
    return true;
}

} // namespace mastline
