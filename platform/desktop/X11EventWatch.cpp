// X11EventWatch.cpp: RandR and map notifications over Qt's native event filter.
#include "platform/desktop/X11EventWatch.h"

#include "platform/desktop/RandrMonitors.h"

#include <QCoreApplication>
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

} // namespace

X11EventWatch::X11EventWatch(xcb_connection_t* connection, xcb_window_t root, Handlers handlers)
    : m_connection(connection), m_root(root), m_handlers(std::move(handlers))
{
    WatchScreenChanges(connection, root);
    WatchMaps(connection, root);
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
    if ((event.response_type & ~0x80) == XCB_MAP_NOTIFY) {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (!map.override_redirect && map.event == m_root && m_handlers.WindowMapped)
            m_handlers.WindowMapped(map.window);
    } else if (IsScreenChange(m_connection, event) && m_handlers.ScreenChanged) {
        m_handlers.ScreenChanged();
    }
    return false;
}

} // namespace mastline
