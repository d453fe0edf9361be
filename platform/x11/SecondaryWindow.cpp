// SecondaryWindow.cpp: skip-taskbar, skip-pager and the transient tie over Qt and xcb.
#include "platform/x11/SecondaryWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace mastline {
namespace {

#if QT_CONFIG(xcb)

constexpr std::uint32_t kStateAdd = 1;          // _NET_WM_STATE client message: _NET_WM_STATE_ADD
constexpr std::uint32_t kSourceApplication = 1; // the request comes from an ordinary application

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Interns every name in one round trip; an atom the server did not give is XCB_ATOM_NONE.
template <std::size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* connection, const std::array<const char*, N>& names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies {};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms {};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
        std::free(reply);
    }
    return atoms;
}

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

void MarkOnX11(QWidget& window, QWidget* owner)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto atoms = InternAtoms<3>(
        connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (atoms[0] == XCB_ATOM_NONE || atoms[1] == XCB_ATOM_NONE || atoms[2] == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (window.isVisible())
        RequestStates(connection, id, atoms[0], {atoms[1], atoms[2]});
    else
        AppendStates(connection, id, atoms[0], {atoms[1], atoms[2]});
    // Qt writes the tie only when it maps the window; a window already shown gets it here.
    if (owner && window.isVisible()) {
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &ownerId);
    }
    xcb_flush(connection);
}

#else

void MarkOnX11(QWidget&, QWidget*) {}

#endif

} // namespace

void MarkSecondaryWindow(QWidget& window, QWidget* owner)
{
    window.winId(); // the native window, so that the tie and the states have something to go on
    if (owner) {
        owner->winId();
        window.windowHandle()->setTransientParent(owner->windowHandle());
    }
    MarkOnX11(window, owner);
}

} // namespace mastline
