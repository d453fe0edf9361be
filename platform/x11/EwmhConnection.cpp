// EwmhConnection.cpp: dock properties over xcb-ewmh.
#include "platform/x11/EwmhConnection.h"

#include "platform/x11/X11Connection.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace mastline {

namespace {

constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
constexpr std::uint32_t kInputHintFlag = 1; // ICCCM WM_HINTS flags: InputHint
constexpr int kWmHintsLength = 9;           // ICCCM WM_HINTS: nine 32-bit fields

} // namespace

struct EwmhConnection::Atoms {
    xcb_ewmh_connection_t Ewmh {};
};

EwmhConnection::EwmhConnection(const X11Connection& connection)
    : m_connection(connection.Native()), m_atoms(std::make_unique<Atoms>())
{
    m_ready = connection.Atoms().FillEwmh(m_connection, m_atoms->Ewmh);
}

EwmhConnection::~EwmhConnection()
{
    xcb_ewmh_connection_wipe(&m_atoms->Ewmh);
}

void EwmhConnection::MarkUnmappedDock(std::uint32_t window)
{
    xcb_ewmh_connection_t& ewmh = m_atoms->Ewmh;
    SetType(window);
    std::array<xcb_atom_t, 4> states {ewmh._NET_WM_STATE_ABOVE, ewmh._NET_WM_STATE_SKIP_TASKBAR,
                                      ewmh._NET_WM_STATE_SKIP_PAGER, ewmh._NET_WM_STATE_STICKY};
    xcb_ewmh_set_wm_state(&ewmh, window, states.size(), states.data());
    xcb_ewmh_set_wm_desktop(&ewmh, window, kAllDesktops);
    SetNoInput(window);
    xcb_flush(m_connection);
}

void EwmhConnection::RequestDock(std::uint32_t window)
{
    xcb_ewmh_connection_t& ewmh = m_atoms->Ewmh;
    const int screen = ScreenOf(window);
    SetType(window);
    SetNoInput(window);
    const auto source = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;
    xcb_ewmh_request_change_wm_state(&ewmh, screen, window, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_ABOVE,
                                     ewmh._NET_WM_STATE_STICKY, source);
    xcb_ewmh_request_change_wm_state(&ewmh, screen, window, XCB_EWMH_WM_STATE_ADD,
                                     ewmh._NET_WM_STATE_SKIP_TASKBAR, ewmh._NET_WM_STATE_SKIP_PAGER, source);
    xcb_ewmh_request_change_wm_desktop(&ewmh, screen, window, kAllDesktops, source);
    xcb_flush(m_connection);
}

void EwmhConnection::SetStrut(std::uint32_t window, const std::array<std::uint32_t, 12>& partial)
{
    xcb_ewmh_connection_t& ewmh = m_atoms->Ewmh;
    if (std::all_of(partial.begin(), partial.end(), [](std::uint32_t value) { return value == 0; })) {
        xcb_delete_property(m_connection, window, ewmh._NET_WM_STRUT_PARTIAL);
        xcb_delete_property(m_connection, window, ewmh._NET_WM_STRUT);
    } else {
        const xcb_ewmh_wm_strut_partial_t strut {partial[0], partial[1], partial[2],  partial[3],
                                                 partial[4], partial[5], partial[6],  partial[7],
                                                 partial[8], partial[9], partial[10], partial[11]};
        xcb_ewmh_set_wm_strut_partial(&ewmh, window, strut);
        xcb_ewmh_set_wm_strut(&ewmh, window, partial[0], partial[1], partial[2], partial[3]);
    }
    xcb_flush(m_connection);
}

bool EwmhConnection::WindowManagerRunning() const
{
    xcb_ewmh_connection_t& ewmh = m_atoms->Ewmh;
    xcb_window_t check = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, ewmh.screens[0]->root), &check, nullptr))
        return false;
    xcb_window_t self = XCB_WINDOW_NONE;
    return xcb_ewmh_get_supporting_wm_check_reply(&ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, check),
                                                  &self, nullptr) &&
           self == check;
}

void EwmhConnection::SetType(std::uint32_t window)
{
    xcb_atom_t type = FloatsInsteadOfDocking() ? m_atoms->Ewmh._NET_WM_WINDOW_TYPE_UTILITY
                                               : m_atoms->Ewmh._NET_WM_WINDOW_TYPE_DOCK;
    xcb_ewmh_set_wm_window_type(&m_atoms->Ewmh, window, 1, &type);
}

bool EwmhConnection::FloatsInsteadOfDocking() const
{
    return WindowManagerName() == "i3";
}

// The name that an EWMH window manager gives its check window; empty without one.
std::string EwmhConnection::WindowManagerName() const
{
    xcb_ewmh_connection_t& ewmh = m_atoms->Ewmh;
    xcb_window_t check = XCB_NONE;
    const xcb_get_property_cookie_t checkCookie =
        xcb_ewmh_get_supporting_wm_check(&ewmh, ewmh.screens[0]->root);
    if (!xcb_ewmh_get_supporting_wm_check_reply(&ewmh, checkCookie, &check, nullptr))
        return "";
    xcb_ewmh_get_utf8_strings_reply_t name {};
    if (!xcb_ewmh_get_wm_name_reply(&ewmh, xcb_ewmh_get_wm_name(&ewmh, check), &name, nullptr))
        return "";
    std::string result(name.strings, name.strings_len);
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return result;
}

// Keeps the other WM_HINTS fields (Qt sets the window group) and clears only the input field.
void EwmhConnection::SetNoInput(std::uint32_t window)
{
    std::array<std::uint32_t, kWmHintsLength> hints {};
    xcb_get_property_cookie_t cookie =
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kWmHintsLength);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr)) {
        if (reply->format == 32) {
            const int length = std::min<int>(xcb_get_property_value_length(reply) / 4, kWmHintsLength);
            std::memcpy(hints.data(), xcb_get_property_value(reply), static_cast<std::size_t>(length) * 4);
        }
        std::free(reply);
    }
    hints[0] |= kInputHintFlag;
    hints[1] = 0;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        kWmHintsLength, hints.data());
}

int EwmhConnection::ScreenOf(std::uint32_t window) const
{
    int screen = 0;
    xcb_get_geometry_cookie_t cookie = xcb_get_geometry(m_connection, window);
    if (xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(m_connection, cookie, nullptr)) {
        for (int i = 0; i < m_atoms->Ewmh.nb_screens; ++i)
            if (m_atoms->Ewmh.screens[i]->root == reply->root)
                screen = i;
        std::free(reply);
    }
    return screen;
}

} // namespace mastline
