// DockAtomsTest.cpp: the dock's atoms, interned in one batch, are the server's atoms of their names and
// sit in the fields where xcb-ewmh's own interning puts them.
#include "platform/x11/DockAtoms.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace mastline {
namespace {

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
    return reply
               ? std::string(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
               : "";
}

TEST(DockAtomsTest, EachFieldHoldsTheAtomOfItsNameAsXcbEwmhWouldSetIt)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0) << "no X server (run under with-xvfb)";
    xcb_ewmh_connection_t dock {};
    ASSERT_TRUE(InternDockAtoms(connection, dock));
    xcb_ewmh_connection_t full {};
    ASSERT_TRUE(xcb_ewmh_init_atoms_replies(&full, xcb_ewmh_init_atoms(connection, &full), nullptr));

    ASSERT_EQ(dock.nb_screens, full.nb_screens);
    EXPECT_EQ(dock.screens[0]->root, full.screens[0]->root);
    for (const NamedAtom& atom : DockAtoms()) {
        EXPECT_NE(dock.*atom.Field, xcb_atom_t {XCB_ATOM_NONE}) << atom.Name;
        EXPECT_EQ(AtomName(connection, dock.*atom.Field), atom.Name);
        EXPECT_EQ(dock.*atom.Field, full.*atom.Field) << atom.Name;
    }
    // Only those: an atom the dock does not use is not interned.
    EXPECT_EQ(dock._NET_CLIENT_LIST, xcb_atom_t {XCB_ATOM_NONE});
    xcb_ewmh_connection_wipe(&dock);
    xcb_ewmh_connection_wipe(&full);
    xcb_disconnect(connection);
}

} // namespace
} // namespace mastline
