// ClickStamp.cpp: clicks the left button at a point through XTest and tells when the last release left.
// Usage: bench_click_stamp X Y CLICKS
// Moves the pointer to X Y and waits 200 ms for the subject to see it, then sends
// CLICKS clicks 80 ms apart, each press and release in one write (a click held for no time, as a quick
// hand's second click of a double click is). Prints the CLOCK_MONOTONIC nanoseconds taken the moment the
// last release was written to the server, then makes a round trip so that the server has handled it.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void SleepMs(int milliseconds)
{
    const timespec pause {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

// A round trip: when its reply is in, the server has handled every request sent before it.
bool Sync(xcb_connection_t* connection)
{
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool ok = reply != nullptr;
    std::free(reply);
    return ok;
}

void FakeButton(xcb_connection_t* connection, uint8_t type, xcb_window_t root)
{
    xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: bench_click_stamp X Y CLICKS\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int clicks = std::atoi(argv[3]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("bench_click_stamp: cannot connect to the X server (is DISPLAY set?)\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    if (!Sync(connection)) {
        std::fputs("bench_click_stamp: the X server refused the pointer move (no XTEST?)\n", stderr);
        return 1;
    }
    SleepMs(200);
    long long released = 0;
    for (int click = 0; click < clicks; ++click) {
        if (click > 0)
            SleepMs(80);
        FakeButton(connection, XCB_BUTTON_PRESS, root);
        FakeButton(connection, XCB_BUTTON_RELEASE, root);
        xcb_flush(connection);
        released = MonotonicNs();
    }
    if (!Sync(connection))
        return 1;
    std::printf("%lld\n", released);
    return 0;
}
