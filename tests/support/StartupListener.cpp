// StartupListener.cpp: prints the startup notification messages sent to the root window, one per line, for
// end-to-end tests (xprop -spy cannot see client messages). Prints "ready" once it listens; ends after the
// number of seconds given as its argument (default 60).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("startup-listener: cannot connect to the display\n", stderr);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t info = Atom(connection, "_NET_STARTUP_INFO");
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_request_check(connection,
                      xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &events));
    std::printf("ready\n");
    std::fflush(stdout);

    std::map<xcb_window_t, std::string> partial; // messages under way, by the window that identifies them
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return 1;
            poll(&descriptor, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->format == 8 && (message->type == begin || message->type == info)) {
                std::string& text = partial[message->window];
                if (message->type == begin)
                    text.clear();
                const char* data = reinterpret_cast<const char*>(message->data.data8);
                const std::size_t length = strnlen(data, 20);
                text.append(data, length);
                if (length < 20) {
                    std::printf("%s\n", text.c_str());
                    std::fflush(stdout);
                    partial.erase(message->window);
                }
            }
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
