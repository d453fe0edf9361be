// RandrMonitors.cpp: RandR queries over xcb.
#include "platform/desktop/RandrMonitors.h"

#include <cstdlib>
#include <memory>
#include <xcb/randr.h>

namespace mastline {
namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

bool HasMonitors(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    ReplyPtr<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr),
        &std::free);
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    ReplyPtr<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
    if (!reply)
        return "";
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

} // namespace

std::vector<MonitorInfo> ListMonitors(xcb_connection_t* connection, xcb_window_t root)
{
    std::vector<MonitorInfo> monitors;
    if (!HasMonitors(connection))
        return monitors;
    ReplyPtr<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr),
        &std::free);
    if (!reply)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& info = *it.data;
        monitors.push_back(
            {AtomName(connection, info.name), info.primary != 0, {info.x, info.y, info.width, info.height}});
    }
    return monitors;
}

ScreenRect RootArea(xcb_connection_t* connection, xcb_window_t root)
{
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr), &std::free);
    if (!geometry)
        return {};
    return {0, 0, geometry->width, geometry->height};
}

bool WatchScreenChanges(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    // The mask replaces the connection's earlier one on the root, so it holds everything Qt asks for too.
    xcb_randr_select_input(connection, root,
                           XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY);
    xcb_flush(connection);
    return true;
}

bool IsScreenChange(xcb_connection_t* connection, const xcb_generic_event_t& event)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    const int type = event.response_type & ~0x80;
    return type == extension->first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
           type == extension->first_event + XCB_RANDR_NOTIFY;
}

} // namespace mastline
