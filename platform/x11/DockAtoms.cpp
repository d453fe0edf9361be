// DockAtoms.cpp: the dock's atoms by name, and the screens that xcb-ewmh's requests are addressed to.
#include "platform/x11/DockAtoms.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace mastline {

namespace {

using Ewmh = xcb_ewmh_connection_t;

constexpr std::array kDockAtoms {
    NamedAtom {"_NET_WM_WINDOW_TYPE", &Ewmh::_NET_WM_WINDOW_TYPE},
    NamedAtom {"_NET_WM_WINDOW_TYPE_DOCK", &Ewmh::_NET_WM_WINDOW_TYPE_DOCK},
    NamedAtom {"_NET_WM_WINDOW_TYPE_UTILITY", &Ewmh::_NET_WM_WINDOW_TYPE_UTILITY},
    NamedAtom {"_NET_WM_STATE", &Ewmh::_NET_WM_STATE},
    NamedAtom {"_NET_WM_STATE_ABOVE", &Ewmh::_NET_WM_STATE_ABOVE},
    NamedAtom {"_NET_WM_STATE_SKIP_TASKBAR", &Ewmh::_NET_WM_STATE_SKIP_TASKBAR},
    NamedAtom {"_NET_WM_STATE_SKIP_PAGER", &Ewmh::_NET_WM_STATE_SKIP_PAGER},
    NamedAtom {"_NET_WM_STATE_STICKY", &Ewmh::_NET_WM_STATE_STICKY},
    NamedAtom {"_NET_WM_DESKTOP", &Ewmh::_NET_WM_DESKTOP},
    NamedAtom {"_NET_WM_STRUT", &Ewmh::_NET_WM_STRUT},
    NamedAtom {"_NET_WM_STRUT_PARTIAL", &Ewmh::_NET_WM_STRUT_PARTIAL},
    NamedAtom {"_NET_SUPPORTING_WM_CHECK", &Ewmh::_NET_SUPPORTING_WM_CHECK},
    NamedAtom {"_NET_WM_NAME", &Ewmh::_NET_WM_NAME},
    NamedAtom {"UTF8_STRING", &Ewmh::UTF8_STRING},
};

} // namespace

std::span<const NamedAtom> DockAtoms()
{
    return kDockAtoms;
}

bool InternDockAtoms(xcb_connection_t* connection, xcb_ewmh_connection_t& ewmh)
{
    std::memset(&ewmh, 0, sizeof ewmh);
    ewmh.connection = connection;
    // The screens as xcb_ewmh_init_atoms lists them: the requests to the window manager go to their roots.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    ewmh.nb_screens = xcb_setup_roots_length(setup);
    ewmh.screens = static_cast<xcb_screen_t**>(
        std::calloc(static_cast<std::size_t>(ewmh.nb_screens), sizeof(xcb_screen_t*)));
    if (!ewmh.screens)
        return false;
    int screen = 0;
    for (auto root = xcb_setup_roots_iterator(setup); root.rem; xcb_screen_next(&root))
        ewmh.screens[screen++] = root.data;

    std::array<xcb_intern_atom_cookie_t, kDockAtoms.size()> cookies {};
    for (std::size_t i = 0; i < kDockAtoms.size(); ++i)
        cookies[i] = xcb_intern_atom(
            connection, 0, static_cast<std::uint16_t>(std::strlen(kDockAtoms[i].Name)), kDockAtoms[i].Name);
    bool answered = true;
    for (std::size_t i = 0; i < kDockAtoms.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (reply)
            ewmh.*kDockAtoms[i].Field = reply->atom;
        else
            answered = false;
        std::free(reply);
    }
    return answered;
}

} // namespace mastline
