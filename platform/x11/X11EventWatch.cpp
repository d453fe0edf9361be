// X11EventWatch.cpp: RandR and map notifications over Qt's native event filter.
#include "platform/x11/X11EventWatch.h"

#include "platform/x11/RandrMonitors.h"
#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdlib>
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
    AtomId::NetWmDesktop,
    AtomId::NetWmState,
    AtomId::NetCloseWindow,
    AtomId::NetMoveresizeWindow,
    AtomId::NetWmMoveresize,
    AtomId::NetRestackWindow,
    AtomId::NetRequestFrameExtents,
    AtomId::NetCurrentDesktop,
    AtomId::NetNumberOfDesktops,
    AtomId::NetDesktopGeometry,
    AtomId::NetDesktopViewport,
    AtomId::NetShowingDesktop,
    AtomId::NetWmFullscreenMonitors,
    AtomId::WmChangeState,
    AtomId::KdeWmChangeState,
};

std::vector<xcb_atom_t> RequestAtoms(const X11Atoms& atoms)
{
    std::vector<xcb_atom_t> requests;
    for (const AtomId id : kRequestsToTheManager)
        if (atoms[id] != XCB_ATOM_NONE)
            requests.push_back(atoms[id]);
    return requests;
}

} // namespace

X11EventWatch::X11EventWatch(const X11Connection& connection, Handlers handlers)
    : m_connection(connection.Native()), m_root(connection.Root()), m_handlers(std::move(handlers)),
      m_requestsToTheManager(RequestAtoms(connection.Atoms()))
{
    WatchScreenChanges(m_connection, m_root);
    WatchMaps(m_connection, m_root);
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
