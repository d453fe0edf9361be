// MapReporter.cpp: tells when a top-level window is mapped on the X server, by the monotonic clock.
// Usage: bench_map_reporter [--all] [TIMEOUT_SECONDS]
// Prints "ready" once it watches the root window (a subject started after that line cannot be missed),
// then for the first window mapped "mapped NS WINDOW X Y WIDTH HEIGHT" and ends. With --all it goes on
// printing every map and creation until the time-out (to see what a subject maps). Exit status 1 when
// nothing was mapped in time (default 20 s) or the server went away.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void PrintWindow(xcb_connection_t* connection, const char* what, long long when, xcb_window_t window)
{
    // The geometry is asked after the time is taken, so the round trip does not count.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry)
        std::printf("%s %lld 0x%x %d %d %u %u\n", what, when, window, geometry->x, geometry->y,
                    geometry->width, geometry->height);
    else
        std::printf("%s %lld 0x%x gone\n", what, when, window);
    std::free(geometry);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    bool all = false;
    double timeoutSeconds = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--all") == 0)
            all = true;
        else
            timeoutSeconds = std::atof(argv[i]);
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("bench_map_reporter: cannot connect to the X server (is DISPLAY set?)\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::fputs("bench_map_reporter: cannot watch the root window\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    const long long deadline = MonotonicNs() + static_cast<long long>(timeoutSeconds * 1e9);
    pollfd socket {xcb_get_file_descriptor(connection), POLLIN, 0};
    bool mapped = false;
    while (MonotonicNs() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const long long when = MonotonicNs();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                PrintWindow(connection, "mapped", when,
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
                mapped = true;
            } else if (type == XCB_CREATE_NOTIFY && all) {
                PrintWindow(connection, "created", when,
                            reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
            }
            std::free(event);
            if (mapped && !all)
                return 0;
        }
        if (xcb_connection_has_error(connection))
            return 1;
        const long long left = (deadline - MonotonicNs()) / 1000000;
        poll(&socket, 1, left > 0 ? static_cast<int>(left) + 1 : 0);
    }
    return mapped ? 0 : 1;
}
