// X11Atoms.cpp: the names of the bar's atoms, their interning in one batch, and xcb-ewmh's view of them.
#include "platform/x11/X11Atoms.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace mastline {

namespace {

using Ewmh = xcb_ewmh_connection_t;
using enum AtomId;

// Interns the bar's atoms in one batch and hands them on to xcb-ewmh. This table ties an AtomId to
// its name and to the matching member of xcb_ewmh_connection_t, with nullptr where none is filled.
// One index serves the table, the cookies and m_atoms, so the entries must keep the order of the
// enum. Intern fills m_atoms; Missing and FillEwmh then work from it without another round trip.
constexpr std::array<NamedAtom, kAtomCount> kAtoms {{
    {NetWmWindowType, "_NET_WM_WINDOW_TYPE", &Ewmh::_NET_WM_WINDOW_TYPE},
    {NetWmWindowTypeDock, "_NET_WM_WINDOW_TYPE_DOCK", &Ewmh::_NET_WM_WINDOW_TYPE_DOCK},
    {NetWmWindowTypeUtility, "_NET_WM_WINDOW_TYPE_UTILITY", &Ewmh::_NET_WM_WINDOW_TYPE_UTILITY},
    {NetWmState, "_NET_WM_STATE", &Ewmh::_NET_WM_STATE},
    {NetWmStateAbove, "_NET_WM_STATE_ABOVE", &Ewmh::_NET_WM_STATE_ABOVE},
    {NetWmStateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR", &Ewmh::_NET_WM_STATE_SKIP_TASKBAR},
    {NetWmStateSkipPager, "_NET_WM_STATE_SKIP_PAGER", &Ewmh::_NET_WM_STATE_SKIP_PAGER},
    {NetWmStateSticky, "_NET_WM_STATE_STICKY", &Ewmh::_NET_WM_STATE_STICKY},
    {NetWmDesktop, "_NET_WM_DESKTOP", &Ewmh::_NET_WM_DESKTOP},
    {NetWmStrut, "_NET_WM_STRUT", &Ewmh::_NET_WM_STRUT},
    {NetWmStrutPartial, "_NET_WM_STRUT_PARTIAL", &Ewmh::_NET_WM_STRUT_PARTIAL},
    {NetSupportingWmCheck, "_NET_SUPPORTING_WM_CHECK", &Ewmh::_NET_SUPPORTING_WM_CHECK},
    {NetWmName, "_NET_WM_NAME", &Ewmh::_NET_WM_NAME},
    {Utf8String, "UTF8_STRING", &Ewmh::UTF8_STRING},
    {NetStartupInfoBegin, "_NET_STARTUP_INFO_BEGIN", nullptr},
    {NetStartupInfo, "_NET_STARTUP_INFO", nullptr},
    {NetCloseWindow, "_NET_CLOSE_WINDOW", &Ewmh::_NET_CLOSE_WINDOW},
    {NetMoveresizeWindow, "_NET_MOVERESIZE_WINDOW", &Ewmh::_NET_MOVERESIZE_WINDOW},
    {NetWmMoveresize, "_NET_WM_MOVERESIZE", &Ewmh::_NET_WM_MOVERESIZE},
    {NetRestackWindow, "_NET_RESTACK_WINDOW", &Ewmh::_NET_RESTACK_WINDOW},
    {NetRequestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS", &Ewmh::_NET_REQUEST_FRAME_EXTENTS},
    {NetCurrentDesktop, "_NET_CURRENT_DESKTOP", &Ewmh::_NET_CURRENT_DESKTOP},
    {NetNumberOfDesktops, "_NET_NUMBER_OF_DESKTOPS", &Ewmh::_NET_NUMBER_OF_DESKTOPS},
    {NetDesktopGeometry, "_NET_DESKTOP_GEOMETRY", &Ewmh::_NET_DESKTOP_GEOMETRY},
    {NetDesktopViewport, "_NET_DESKTOP_VIEWPORT", &Ewmh::_NET_DESKTOP_VIEWPORT},
    {NetShowingDesktop, "_NET_SHOWING_DESKTOP", &Ewmh::_NET_SHOWING_DESKTOP},
    {NetWmFullscreenMonitors, "_NET_WM_FULLSCREEN_MONITORS", &Ewmh::_NET_WM_FULLSCREEN_MONITORS},
    {WmChangeState, "WM_CHANGE_STATE", nullptr},
    {KdeWmChangeState, "_KDE_WM_CHANGE_STATE", nullptr},
}};

// Runs at compile time through the static_assert below, so that an entry put in the wrong place
// stops the build instead of giving one id the atom of another.
constexpr bool InTheOrderOfTheirIds()
{
    for (std::size_t i = 0; i < kAtoms.size(); ++i)
        if (static_cast<std::size_t>(kAtoms[i].Id) != i)
            return false;
    return true;
}
static_assert(InTheOrderOfTheirIds(), "the table's entries follow AtomId, so that an id indexes its entry");

} // namespace

std::span<const NamedAtom, kAtomCount> AtomTable()
{
    return kAtoms;
}

// Sends every request before waiting for the first answer, so the batch costs about one round trip
// rather than one per atom. The answers are fetched in the order of the requests, and each lands
// at the index of its name. Ask and answer are passed in, so this order does not depend on xcb.
X11Atoms X11Atoms::Intern(const Ask& ask, const Answer& answer)
{
    std::array<unsigned, kAtomCount> cookies {};
    for (std::size_t i = 0; i < kAtomCount; ++i)
        cookies[i] = ask(kAtoms[i].Name);
    X11Atoms atoms;
    for (std::size_t i = 0; i < kAtomCount; ++i)
        atoms.m_atoms[i] = answer(cookies[i]);
    return atoms;
}

X11Atoms X11Atoms::Intern(xcb_connection_t* connection)
{
    return Intern(
        [connection](const char* name) {
            // The 0 is only_if_exists: the server creates a name it does not know yet, so
            // XCB_ATOM_NONE comes out of a failed request and not of an unused name. The sequence
            // number is all that an xcb cookie holds, so it can travel as a plain unsigned.
            return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name)
                .sequence;
        },
        [connection](unsigned cookie) {
            // With nullptr for the error, xcb discards it and returns a null reply, which becomes
            // XCB_ATOM_NONE below.
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(connection, xcb_intern_atom_cookie_t {cookie}, nullptr), &std::free);
            return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
        });
}

// Names come in the table's order; an empty list means that every atom was interned.
std::vector<std::string> X11Atoms::Missing() const
{
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < kAtomCount; ++i)
        if (m_atoms[i] == XCB_ATOM_NONE)
            missing.push_back(kAtoms[i].Name);
    return missing;
}

// Returns true only if the screens were allocated and every atom with a member in the structure is
// there. After an incomplete fill the structure still owns its screens array, so it has to be
// released on false as well.
bool X11Atoms::FillEwmh(xcb_connection_t* connection, xcb_ewmh_connection_t& ewmh) const
{
    // Clears whatever was there without freeing it, so the structure must not own anything yet.
    // Members that the table does not cover stay 0, which is XCB_ATOM_NONE.
    std::memset(&ewmh, 0, sizeof ewmh);
    ewmh.connection = connection;
    // The screens as xcb_ewmh_init_atoms lists them: the requests to the window manager go to their roots.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    ewmh.nb_screens = xcb_setup_roots_length(setup);
    // Allocated with calloc because xcb_ewmh_connection_wipe releases the array with free. Its
    // entries point into the connection's setup data, so they are valid only while the connection
    // is open.
    ewmh.screens = static_cast<xcb_screen_t**>(
        std::calloc(static_cast<std::size_t>(ewmh.nb_screens), sizeof(xcb_screen_t*)));
    if (!ewmh.screens)
        return false;
    int screen = 0;
    for (auto root = xcb_setup_roots_iterator(setup); root.rem; xcb_screen_next(&root))
        ewmh.screens[screen++] = root.data;

    bool complete = true;
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        if (!kAtoms[i].EwmhField)
            continue;
        // A missing atom is stored as well and the loop goes on, so the other members are filled
        // even when the result is false.
        ewmh.*kAtoms[i].EwmhField = m_atoms[i];
        complete = complete && m_atoms[i] != XCB_ATOM_NONE;
    }
    return complete;
}

} // namespace mastline
