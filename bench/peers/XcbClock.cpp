// XcbClock.cpp: the least a bar with a clock can do: the lower bound's column, the time repainted once a
// second on the second boundary, and a double click on it that starts a program.
// Usage: bench_xcb_clock PROGRAM   (PROGRAM is started with no arguments, no shell, on a double click)
#include "XcbBarWindow.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>

extern char** environ;

namespace {

constexpr int kDoubleClickMs = 400;
constexpr int kDigitWidth = 8;
constexpr int kDigitHeight = 14;
constexpr int kClockTop = 64 + 25;

// Segments a to g of a seven-segment digit, in a cell of kDigitWidth x kDigitHeight.
constexpr xcb_rectangle_t kSegments[7] {{1, 0, 6, 2}, {6, 1, 2, 6}, {6, 7, 2, 6}, {1, 12, 6, 2},
                                        {0, 7, 2, 6}, {0, 1, 2, 6}, {1, 6, 6, 2}};
constexpr unsigned char kDigitSegments[10] {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

long long RealtimeMs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000LL + now.tv_nsec / 1000000;
}

// Repaints the clock's strip only: hh mm ss, two digits each, 4 pixels between the pairs.
void PaintTime(const bench::XcbBar& bar)
{
    const time_t now = time(nullptr);
    tm local {};
    localtime_r(&now, &local);
    const int values[3] {local.tm_hour, local.tm_min, local.tm_sec};
    const xcb_rectangle_t strip {0, kClockTop, bench::kBarWidth, kDigitHeight};
    xcb_poly_fill_rectangle(bar.Connection, bar.Window, bar.Face, 1, &strip);
    xcb_rectangle_t lit[6 * 7];
    uint32_t count = 0;
    for (int digit = 0; digit < 6; ++digit) {
        const int value = digit % 2 == 0 ? values[digit / 2] / 10 : values[digit / 2] % 10;
        const int left = 2 + digit * (kDigitWidth + 1) + (digit / 2) * 4;
        for (int segment = 0; segment < 7; ++segment) {
            if (!(kDigitSegments[value] & (1 << segment)))
                continue;
            xcb_rectangle_t piece = kSegments[segment];
            piece.x = static_cast<int16_t>(piece.x + left);
            piece.y = static_cast<int16_t>(piece.y + kClockTop);
            lit[count++] = piece;
        }
    }
    xcb_poly_fill_rectangle(bar.Connection, bar.Window, bar.Ink, count, lit);
}

void Start(const char* program)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The bar ignores SIGCHLD so that its children are reaped for it; theirs is the default again.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    char* const argv[] {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawn(&child, program, nullptr, &attributes, argv, environ))
        std::fprintf(stderr, "bench_xcb_clock: cannot start %s: %s\n", program, std::strerror(error));
    posix_spawnattr_destroy(&attributes);
}

// Paints on an Expose; starts the program on the second left press of a double click.
void Handle(const bench::XcbBar& bar, const xcb_generic_event_t* event, const char* program,
            xcb_timestamp_t& lastPress)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_EXPOSE && reinterpret_cast<const xcb_expose_event_t*>(event)->count == 0) {
        bench::PaintBar(bar);
        PaintTime(bar);
    } else if (type == XCB_BUTTON_PRESS) {
        const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
        if (press->detail != 1)
            return;
        if (lastPress != 0 && press->time - lastPress < kDoubleClickMs) {
            Start(program);
            lastPress = 0;
        } else {
            lastPress = press->time;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: bench_xcb_clock PROGRAM\n", stderr);
        return 2;
    }
    signal(SIGCHLD, SIG_IGN);
    bench::XcbBar bar;
    if (!bench::OpenBar(bar, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS))
        return 1;
    pollfd socket {xcb_get_file_descriptor(bar.Connection), POLLIN, 0};
    long long nextTick = (RealtimeMs() / 1000 + 1) * 1000;
    xcb_timestamp_t lastPress = 0;
    while (!xcb_connection_has_error(bar.Connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(bar.Connection)) {
            Handle(bar, event, argv[1], lastPress);
            std::free(event);
        }
        const long long now = RealtimeMs();
        if (now >= nextTick) {
            PaintTime(bar);
            // Re-synchronised to the boundary every time, so a late tick or a clock change does not drift.
            nextTick = (now / 1000 + 1) * 1000;
        }
        xcb_flush(bar.Connection);
        if (poll(&socket, 1, static_cast<int>(nextTick - RealtimeMs()) + 1) < 0 && errno != EINTR)
            return 1;
    }
    return 0;
}
