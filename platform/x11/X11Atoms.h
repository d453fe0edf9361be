// X11Atoms.h: every atom the bar names on the X server, in one table, interned together.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>
#include <xcb/xcb_ewmh.h>

namespace mastline {

// The atoms by what they stand for; AtomTable() gives each its name.
enum class AtomId : std::size_t {
    // The dock: its type, states and desktop, its struts, and the window manager's check window and name.
    NetWmWindowType,
    NetWmWindowTypeDock,
    NetWmWindowTypeUtility,
    NetWmState,
    NetWmStateAbove,
    NetWmStateSkipTaskbar,
    NetWmStateSkipPager,
    NetWmStateSticky,
    NetWmDesktop,
    NetWmStrut,
    NetWmStrutPartial,
    NetSupportingWmCheck,
    NetWmName,
    Utf8String,
    // The startup notification's messages.
    NetStartupInfoBegin,
    NetStartupInfo,
    // The other requests that clients send the window manager through the root window.
    NetCloseWindow,
    NetMoveresizeWindow,
    NetWmMoveresize,
    NetRestackWindow,
    NetRequestFrameExtents,
    NetCurrentDesktop,
    NetNumberOfDesktops,
    NetDesktopGeometry,
    NetDesktopViewport,
    NetShowingDesktop,
    NetWmFullscreenMonitors,
    WmChangeState,
    KdeWmChangeState,
    Count
};

inline constexpr std::size_t kAtomCount = static_cast<std::size_t>(AtomId::Count);

struct NamedAtom {
    AtomId Id;
    const char* Name;
    // Where xcb-ewmh's own interning keeps the atom; null for one that xcb-ewmh does not know.
    xcb_atom_t xcb_ewmh_connection_t::*EwmhField;
};

// One entry per AtomId, in its order. An X11 file that needs another atom adds it here.
std::span<const NamedAtom, kAtomCount> AtomTable();

// The server's atoms of the whole table, asked for together: every request is sent before the first reply is
// read, so that all of them cost one round trip.
class X11Atoms {
public:
    // Sends the request for a name and gives its cookie.
    using Ask = std::function<unsigned(const char* name)>;
    // The atom that the reply to a cookie names; XCB_ATOM_NONE when no reply came.
    using Answer = std::function<xcb_atom_t(unsigned cookie)>;

    X11Atoms() = default;
    static X11Atoms Intern(xcb_connection_t* connection);
    static X11Atoms Intern(const Ask& ask, const Answer& answer);

    // XCB_ATOM_NONE for an atom the server did not answer.
    xcb_atom_t operator[](AtomId id) const { return m_atoms[static_cast<std::size_t>(id)]; }
    // The names that got no atom, in the table's order; empty when the server answered them all.
    std::vector<std::string> Missing() const;

    // Fills ewmh as xcb_ewmh_init_atoms and its replies would, for the atoms that xcb-ewmh knows of the
    // table; its other atoms stay 0 (it knows some eighty). The screens are the connection's, to whose
    // roots the requests to the window manager go. False when one of those atoms is missing or the screens
    // could not be listed; either way the caller releases ewmh with xcb_ewmh_connection_wipe.
    bool FillEwmh(xcb_connection_t* connection, xcb_ewmh_connection_t& ewmh) const;

private:
    std::array<xcb_atom_t, kAtomCount> m_atoms {};
};

} // namespace mastline
