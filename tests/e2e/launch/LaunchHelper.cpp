// LaunchHelper.cpp: stand-ins for other programs in the launch tests. "grab N" holds Super+N on the X
// server as another program's key binding would; "socket PATH" listens on a unix socket at PATH. Each says
// "ready" on stdout once it holds what it holds, then waits until it is ended.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

int Fail(const char* what)
{
    std::fprintf(stderr, "mastline_launch_helper: %s\n", what);
    return 1;
}

void Ready()
{
    std::puts("ready");
    std::fflush(stdout);
}

// The key whose unshifted symbol is the digit, grabbed with Super alone, as most key bindings are.
int GrabKey(int digit)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return Fail("no X display");
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
        &std::free);
    if (!map)
        return Fail("no keyboard map");
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(map.get());
    const xcb_keysym_t wanted = static_cast<xcb_keysym_t>('0' + digit);
    for (int i = 0; i < length; i += map->keysyms_per_keycode) {
        if (symbols[i] != wanted)
            continue;
        const auto code = static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
        if (xcb_generic_error_t* error = xcb_request_check(
                connection, xcb_grab_key_checked(connection, 0, root, XCB_MOD_MASK_4, code,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))) {
            std::free(error);
            return Fail("the key is held already");
        }
        Ready();
        for (;;)
            pause();
    }
    return Fail("no key for that digit");
}

int ListenAt(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return Fail("path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0)
        return Fail(std::strerror(errno));
    Ready();
    for (;;)
        pause();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "grab") == 0)
        return GrabKey(std::atoi(argv[2]) % 10);
    if (argc == 3 && std::strcmp(argv[1], "socket") == 0)
        return ListenAt(argv[2]);
    return Fail("usage: mastline_launch_helper grab N | socket PATH");
}
