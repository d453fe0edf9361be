// SecondaryWindow.cpp: skip-taskbar, skip-pager and the transient tie over Qt and xcb.
#include "platform/x11/SecondaryWindow.h"

#include "platform/x11/X11Connection.h"

#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <xcb/xcb.h>

namespace mastline {
namespace {

constexpr std::uint32_t kStateAdd = 1;          // _NET_WM_STATE client message: _NET_WM_STATE_ADD
constexpr std::uint32_t kSourceApplication = 1; // the request comes from an ordinary application

// The states go next to those already written (Qt merges its own in when it maps the window).
void AppendStates(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                  const std::array<xcb_atom_t, 2>& added)
{
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(added.size()), added.data());
}

void RequestStates(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                   const std::array<xcb_atom_t, 2>& added)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = kStateAdd;
    message.data.data32[1] = added[0];
    message.data.data32[2] = added[1];
    message.data.data32[3] = kSourceApplication;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

void MarkOnX11(QWidget& window, QWidget* owner, const X11Connection& x11)
{
    xcb_connection_t* connection = x11.Native();
    const xcb_atom_t state = x11.Atom(AtomId::NetWmState);
    const std::array<xcb_atom_t, 2> skips {x11.Atom(AtomId::NetWmStateSkipTaskbar),
                                           x11.Atom(AtomId::NetWmStateSkipPager)};
    if (state == XCB_ATOM_NONE || skips[0] == XCB_ATOM_NONE || skips[1] == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (window.isVisible())
        RequestStates(connection, id, state, skips);
    else
        AppendStates(connection, id, state, skips);
    // Qt writes the tie only when it maps the window; a window already shown gets it here.
    if (owner && window.isVisible()) {
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &ownerId);
    }
    xcb_flush(connection);
}

} // namespace

void MarkSecondaryWindow(QWidget& window, QWidget* owner, const X11Connection* connection)
{
    window.winId(); // the native window, so that the tie and the states have something to go on
    if (owner) {
        owner->winId();
        window.windowHandle()->setTransientParent(owner->windowHandle());
    }
    if (connection)
        MarkOnX11(window, owner, *connection);
}

void MarkSecondaryWindow(QWidget& window, QWidget* owner)
{
    const std::unique_ptr<X11Connection> connection = X11Connection::OfQt();
    MarkSecondaryWindow(window, owner, connection.get());
}

} // namespace mastline
