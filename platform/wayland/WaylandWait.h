// WaylandWait.h: dispatching one event queue until a condition holds or a deadline passes.
#pragma once

#include <chrono>
#include <functional>

struct wl_display;
struct wl_event_queue;

namespace mastline {

// Flushes the requests, then reads and dispatches the events of queue (the display's default queue when
// null) until done() holds, the connection fails or timeout passes; true when done() held. Safe beside Qt's
// own reader thread: libwayland shares the reading between the threads that prepared to read.
bool DispatchUntil(wl_display* display, wl_event_queue* queue, const std::function<bool()>& done,
                   std::chrono::milliseconds timeout);

} // namespace mastline
