// DockAtoms.h: interns the few EWMH atoms the dock uses, in one batch.
#pragma once

#include <span>
#include <xcb/xcb_ewmh.h>

namespace mastline {

struct NamedAtom {
    const char* Name;
    xcb_atom_t xcb_ewmh_connection_t::*Field;
};

// Every atom that the dock's properties, requests and window manager check name, directly or through an
// xcb-ewmh call. A call that needs another atom needs it added here.
std::span<const NamedAtom> DockAtoms();

// Fills ewmh as xcb_ewmh_init_atoms and its replies would, but interns only the dock's atoms instead of
// some eighty: every request is sent before the first reply is read, so the start waits for one round
// trip. The other atoms stay 0. False when the server did not answer; either way the caller releases
// ewmh with xcb_ewmh_connection_wipe.
bool InternDockAtoms(xcb_connection_t* connection, xcb_ewmh_connection_t& ewmh);

} // namespace mastline
