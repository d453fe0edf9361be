// WaylandPointer.cpp: a virtual pointer for the end-to-end tests under a wlroots compositor (sway).
// Usage: mastline-wayland-pointer WIDTH HEIGHT COMMAND...
//   WIDTH HEIGHT  the size of the compositor's output layout, which absolute moves are measured against
//   move X Y      the pointer to layout pixel X, Y
//   press B / release B / click B / doubleclick B   B: 1 left, 2 middle, 3 right (as xdotool numbers them)
//   wait MS       lets the compositor handle what was sent, then pauses MS milliseconds
//   hold          keeps the pointer until the program is ended: a seat loses its pointer with its last
//                 device, and a client rebinds it only after the next one has come, too late for its events
// Each command is flushed and the compositor has handled it (a round trip) before the next one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-virtual-pointer-unstable-v1-client.h>

enum { kButtonLeft = 272, kButtonRight = 273, kButtonMiddle = 274, kClickGapMs = 80 };

namespace {

zwlr_virtual_pointer_manager_v1* gManager;
wl_seat* gSeat;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        gManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !gSeat)
        gSeat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemoved};

uint32_t NowMilliseconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

int ButtonCode(const char* text)
{
    if (strcmp(text, "1") == 0)
        return kButtonLeft;
    if (strcmp(text, "2") == 0)
        return kButtonMiddle;
    if (strcmp(text, "3") == 0)
        return kButtonRight;
    fprintf(stderr, "mastline-wayland-pointer: unknown button \"%s\": give 1, 2 or 3\n", text);
    exit(2);
}

void SendButton(wl_display* display, zwlr_virtual_pointer_v1* pointer, int code, int pressed)
{
    zwlr_virtual_pointer_v1_button(pointer, NowMilliseconds(), static_cast<uint32_t>(code),
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
}

void Click(wl_display* display, zwlr_virtual_pointer_v1* pointer, int code)
{
    SendButton(display, pointer, code, 1);
    SendButton(display, pointer, code, 0);
}

const char* Argument(int argc, char** argv, int i, const char* command)
{
    if (i >= argc) {
        fprintf(stderr, "mastline-wayland-pointer: %s needs a value\n", command);
        exit(2);
    }
    return argv[i];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: mastline-wayland-pointer WIDTH HEIGHT COMMAND...\n");
        return 2;
    }
    const uint32_t width = static_cast<uint32_t>(atoi(argv[1]));
    const uint32_t height = static_cast<uint32_t>(atoi(argv[2]));
    wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "mastline-wayland-pointer: no Wayland compositor answers (WAYLAND_DISPLAY)\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, NULL);
    wl_display_roundtrip(display);
    if (!gManager || !gSeat) {
        fprintf(stderr,
                "mastline-wayland-pointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(gManager, gSeat);
    for (int i = 3; i < argc; ++i) {
        const char* command = argv[i];
        if (strcmp(command, "move") == 0) {
            const uint32_t x = static_cast<uint32_t>(atoi(Argument(argc, argv, ++i, command)));
            const uint32_t y = static_cast<uint32_t>(atoi(Argument(argc, argv, ++i, command)));
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMilliseconds(), x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
            wl_display_roundtrip(display);
        } else if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) {
            SendButton(display, pointer, ButtonCode(Argument(argc, argv, ++i, command)),
                       strcmp(command, "press") == 0);
        } else if (strcmp(command, "click") == 0) {
            Click(display, pointer, ButtonCode(Argument(argc, argv, ++i, command)));
        } else if (strcmp(command, "doubleclick") == 0) {
            const int code = ButtonCode(Argument(argc, argv, ++i, command));
            Click(display, pointer, code);
            usleep(kClickGapMs * 1000);
            Click(display, pointer, code);
        } else if (strcmp(command, "hold") == 0) {
            // Stays until ended, so that the seat keeps a pointer between the commands of other runs.
            while (wl_display_dispatch(display) != -1) {
            }
            return 0;
        } else if (strcmp(command, "wait") == 0) {
            const int ms = atoi(Argument(argc, argv, ++i, command));
            wl_display_roundtrip(display);
            usleep(static_cast<useconds_t>(ms) * 1000);
        } else {
            fprintf(stderr, "mastline-wayland-pointer: unknown command \"%s\"\n", command);
            return 2;
        }
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(gManager);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
