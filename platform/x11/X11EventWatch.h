// X11EventWatch.h: the X events the desktop service answers, taken from Qt's event stream.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace mastline {

class X11Connection;

// Installed on the application while it lives.
class X11EventWatch : public QAbstractNativeEventFilter {
public:
    struct Handlers {
        std::function<void()> ScreenChanged;                    // a RandR screen, output or CRTC change
        std::function<void(std::uint32_t window)> WindowMapped; // a window not override-redirect was mapped
    };
    // Asks the server for the root's RandR notifications and its children's map notifications. The
    // connection outlives the watch.
    X11EventWatch(const X11Connection& connection, Handlers handlers);
    ~X11EventWatch() override;
    X11EventWatch(const X11EventWatch&) = delete;
    X11EventWatch& operator=(const X11EventWatch&) = delete;

    // Every event goes on to Qt but the client messages that request something of the window manager, which
    // reach this program only because it watches the root window.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool IsRequestToTheManager(const xcb_client_message_event_t& message) const;

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    Handlers m_handlers;
    std::vector<xcb_atom_t> m_requestsToTheManager;
};

} // namespace mastline
