// X11Connection.h: the X11 backend's connection to the server, its screen's root window and the bar's atoms.
#pragma once

#include "platform/x11/X11Atoms.h"

#include <memory>
#include <xcb/xcb.h>

namespace mastline {

// Qt's connection to the X server while Qt runs on X11; null elsewhere (offscreen, Wayland) and before the
// QApplication exists. The one place that asks Qt for it.
xcb_connection_t* QtX11Connection();

// Everything of the X11 backend speaks through one of these. Making it interns the whole atom table, one
// round trip; an atom the server did not answer stays XCB_ATOM_NONE, and what needs it is left undone.
class X11Connection {
public:
    // Qt's connection, borrowed, on Qt's screen; null where Qt does not run on X11.
    static std::unique_ptr<X11Connection> OfQt();
    // A connection of its own to $DISPLAY, closed with the object; null when the display cannot be opened.
    static std::unique_ptr<X11Connection> Open();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Native() const { return m_connection; }
    // The root window of the screen the connection speaks on, and that screen's number.
    xcb_window_t Root() const { return m_root; }
    int ScreenNumber() const { return m_screenNumber; }
    const X11Atoms& Atoms() const { return m_atoms; }
    xcb_atom_t Atom(AtomId id) const { return m_atoms[id]; }
    // True for a connection of its own, false for Qt's.
    bool Owned() const { return m_owned; }

private:
    X11Connection(xcb_connection_t* connection, xcb_window_t root, int screenNumber, bool owned);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    int m_screenNumber;
    bool m_owned;
    X11Atoms m_atoms;
};

} // namespace mastline
