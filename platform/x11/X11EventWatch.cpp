// X11EventWatch.cpp: RandR and map notifications over Qt's native event filter.
#include "platform/x11/X11EventWatch.h"

#include "platform/x11/RandrMonitors.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace mastline {
namespace {

// Adds SubstructureNotify to what this connection already selects on the root: a change of the event mask
// replaces the connection's mask, and Qt has its own there.
void WatchMaps(xcb_connection_t* connection, xcb_window_t root)
{
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr),
        &std::free);
    const std::uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

// The requests that clients send to the root window for the window manager, by client messages, and that Qt
// does not answer itself. _KDE_WM_CHANGE_STATE is KDE's form of WM_CHANGE_STATE, which some managers send.
constexpr std::array kRequestsToTheManager {
    "_NET_WM_DESKTOP",
    "_NET_WM_STATE",
    "_NET_CLOSE_WINDOW",
    "_NET_MOVERESIZE_WINDOW",
    "_NET_WM_MOVERESIZE",
    "_NET_RESTACK_WINDOW",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_CURRENT_DESKTOP",
    "_NET_NUMBER_OF_DESKTOPS",
    "_NET_DESKTOP_GEOMETRY",
    "_NET_DESKTOP_VIEWPORT",
    "_NET_SHOWING_DESKTOP",
    "_NET_WM_FULLSCREEN_MONITORS",
    "WM_CHANGE_STATE",
    "_KDE_WM_CHANGE_STATE",
};

using InternCookies = std::array<xcb_intern_atom_cookie_t, kRequestsToTheManager.size()>;

InternCookies AskForRequestAtoms(xcb_connection_t* connection)
{
    InternCookies cookies {};
    for (std::size_t i = 0; i < cookies.size(); ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kRequestsToTheManager[i])),
                            kRequestsToTheManager[i]);
    return cookies;
}

std::vector<xcb_atom_t> TakeAtoms(xcb_connection_t* connection, const InternCookies& cookies)
{
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        if (reply && reply->atom != XCB_ATOM_NONE)
            atoms.push_back(reply->atom);
    }
    return atoms;
}

} // namespace

X11EventWatch::X11EventWatch(xcb_connection_t* connection, xcb_window_t root, Handlers handlers)
    : m_connection(connection), m_root(root), m_handlers(std::move(handlers))
{
    const InternCookies requests = AskForRequestAtoms(connection); // answered by the time WatchMaps returns
    WatchScreenChanges(connection, root);
    WatchMaps(connection, root);
    m_requestsToTheManager = TakeAtoms(connection, requests);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11EventWatch::~X11EventWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11EventWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if ((event.response_type & ~0x80) == XCB_CLIENT_MESSAGE)
        return IsRequestToTheManager(reinterpret_cast<const xcb_client_message_event_t&>(event));
    if ((event.response_type & ~0x80) == XCB_MAP_NOTIFY) {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (!map.override_redirect && map.event == m_root && m_handlers.WindowMapped)
            m_handlers.WindowMapped(map.window);
    } else if (IsScreenChange(m_connection, event) && m_handlers.ScreenChanged) {
        m_handlers.ScreenChanged();
    }
    return false;
}

// Watching the root's children for maps (SubstructureNotify) also brings every client message sent to the
// root with that mask, as EWMH has requests sent: this program's own requests to the window manager and other
// programs' too. None of them asks anything of this program, and Qt would warn about each one on stderr.
bool X11EventWatch::IsRequestToTheManager(const xcb_client_message_event_t& message) const
{
    return std::find(m_requestsToTheManager.begin(), m_requestsToTheManager.end(), message.type) !=
           m_requestsToTheManager.end();
}

} // namespace mastline
