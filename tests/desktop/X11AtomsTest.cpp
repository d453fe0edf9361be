// X11AtomsTest.cpp: the bar's atoms, interned in one batch, are the server's atoms of their names and sit
// in the fields where xcb-ewmh's own interning puts them.
#include "platform/x11/X11Atoms.h"

#include <cstdlib>
#include <cstring>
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

class X11AtomsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(xcb_connection_has_error(Connection), 0) << "no X server (run under with-xvfb)";
    }
    void TearDown() override { xcb_disconnect(Connection); }

    xcb_connection_t* Connection {xcb_connect(nullptr, nullptr)};
};

TEST_F(X11AtomsTest, EachFieldHoldsTheAtomOfItsNameAsXcbEwmhWouldSetIt)
{
    const X11Atoms atoms = X11Atoms::Intern(Connection);
    xcb_ewmh_connection_t dock {};
    ASSERT_TRUE(atoms.FillEwmh(Connection, dock));
    xcb_ewmh_connection_t full {};
    ASSERT_TRUE(xcb_ewmh_init_atoms_replies(&full, xcb_ewmh_init_atoms(Connection, &full), nullptr));

    ASSERT_EQ(dock.nb_screens, full.nb_screens);
    EXPECT_EQ(dock.screens[0]->root, full.screens[0]->root);
    for (const NamedAtom& atom : AtomTable()) {
        EXPECT_NE(atoms[atom.Id], xcb_atom_t {XCB_ATOM_NONE}) << atom.Name;
        EXPECT_EQ(AtomName(Connection, atoms[atom.Id]), atom.Name);
        if (!atom.EwmhField)
            continue;
        EXPECT_EQ(dock.*atom.EwmhField, atoms[atom.Id]) << atom.Name;
        EXPECT_EQ(dock.*atom.EwmhField, full.*atom.EwmhField) << atom.Name;
    }
    // Only those: an atom the bar does not use is not interned.
    EXPECT_EQ(dock._NET_CLIENT_LIST, xcb_atom_t {XCB_ATOM_NONE});
    xcb_ewmh_connection_wipe(&dock);
    xcb_ewmh_connection_wipe(&full);
}

// A server that did not answer for one of xcb-ewmh's atoms leaves the dock without its requests.
TEST_F(X11AtomsTest, AnEwmhAtomWithoutAReplyLeavesXcbEwmhUnfilled)
{
    const X11Atoms atoms = X11Atoms::Intern(
        [this](const char* name) {
            return xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name)
                .sequence;
        },
        [this](unsigned cookie) {
            std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(Connection, xcb_intern_atom_cookie_t {cookie}, nullptr), &std::free);
            const bool dropped = reply && AtomName(Connection, reply->atom) == "_NET_WM_STRUT_PARTIAL";
            return reply && !dropped ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
        });
    ASSERT_EQ(atoms.Missing(), std::vector<std::string> {"_NET_WM_STRUT_PARTIAL"});
    xcb_ewmh_connection_t ewmh {};
    EXPECT_FALSE(atoms.FillEwmh(Connection, ewmh));
    xcb_ewmh_connection_wipe(&ewmh);
}

} // namespace
} // namespace mastline
