// RandrMonitors.cpp: RandR queries over xcb.
#include "platform/x11/RandrMonitors.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/randr.h>

namespace mastline {
namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A reply, or none; an error comes back here and is dropped, so that it never reaches Qt's event queue as
// an X error (a server with RandR older than 1.5 refuses the monitors request).
template <typename Reply, typename Cookie>
ReplyPtr<Reply> Take(Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                     xcb_connection_t* connection, Cookie cookie)
{
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<Reply> taken(reply(connection, cookie, &error), &std::free);
    std::free(error);
    return taken;
}

bool HasRandr(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    return extension && extension->present;
}

// The monitors' names, asked all at once.
std::vector<std::string> AtomNames(xcb_connection_t* connection, const std::vector<xcb_atom_t>& atoms)
{
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    cookies.reserve(atoms.size());
    for (const xcb_atom_t atom : atoms)
        cookies.push_back(xcb_get_atom_name(connection, atom));
    std::vector<std::string> names;
    names.reserve(atoms.size());
    for (const xcb_get_atom_name_cookie_t cookie : cookies) {
        const auto reply = Take(&xcb_get_atom_name_reply, connection, cookie);
        names.push_back(
            reply ? std::string(xcb_get_atom_name_name(reply.get()),
                                static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())))
                  : std::string());
    }
    return names;
}

} // namespace

ScreenLayout ReadScreenLayout(xcb_connection_t* connection, xcb_window_t root)
{
    // Every question goes out before the first answer is awaited: one round trip, and one more for names.
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, root);
    const bool randr = HasRandr(connection);
    xcb_randr_query_version_cookie_t versionCookie {};
    xcb_randr_get_monitors_cookie_t monitorsCookie {};
    if (randr) {
        versionCookie = xcb_randr_query_version(connection, 1, 5);
        monitorsCookie = xcb_randr_get_monitors(connection, root, 1);
    }
    ScreenLayout layout;
    if (const auto geometry = Take(&xcb_get_geometry_reply, connection, geometryCookie))
        layout.Root = {0, 0, geometry->width, geometry->height};
    if (!randr)
        return layout;
    const auto version = Take(&xcb_randr_query_version_reply, connection, versionCookie);
    const auto monitors = Take(&xcb_randr_get_monitors_reply, connection, monitorsCookie);
    if (!version || !(version->major_version > 1 || version->minor_version >= 5) || !monitors)
        return layout;
    std::vector<xcb_atom_t> names;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it))
        names.push_back(it.data->name);
    const std::vector<std::string> named = AtomNames(connection, names);
    std::size_t at = 0;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it), ++at) {
        const xcb_randr_monitor_info_t& info = *it.data;
        layout.Monitors.push_back({named[at], info.primary != 0, {info.x, info.y, info.width, info.height}});
    }
    return layout;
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
