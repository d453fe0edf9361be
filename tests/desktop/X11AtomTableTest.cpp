// X11AtomTableTest.cpp: the table of the bar's atoms and its interning in one batch, on a fake server.
#include "platform/x11/X11Atoms.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mastline {
namespace {

// Gives each name the atom 100 + its place in the table, records the order of requests and replies, and
// answers nothing for the names it is told to fail.
class FakeServer {
public:
    explicit FakeServer(std::set<std::string> failing = {}) : m_failing(std::move(failing)) {}

    X11Atoms Intern()
    {
        return X11Atoms::Intern([this](const char* name) { return Ask(name); },
                                [this](unsigned cookie) { return Answer(cookie); });
    }

    std::vector<std::string> Log; // "ask NAME" and "answer NAME", in order

private:
    unsigned Ask(const char* name)
    {
        Log.push_back(std::string("ask ") + name);
        m_names.push_back(name);
        return static_cast<unsigned>(m_names.size()); // cookies count from 1, as sequence numbers do
    }
    xcb_atom_t Answer(unsigned cookie)
    {
        const std::string& name = m_names.at(cookie - 1);
        Log.push_back("answer " + name);
        if (m_failing.count(name))
            return XCB_ATOM_NONE;
        for (std::size_t i = 0; i < AtomTable().size(); ++i)
            if (name == AtomTable()[i].Name)
                return static_cast<xcb_atom_t>(100 + i);
        return XCB_ATOM_NONE;
    }

    std::set<std::string> m_failing;
    std::vector<std::string> m_names;
};

TEST(X11AtomTable, NamesEachAtomOnceAndInTheOrderOfItsId)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < AtomTable().size(); ++i) {
        const NamedAtom& atom = AtomTable()[i];
        EXPECT_EQ(static_cast<std::size_t>(atom.Id), i) << atom.Name;
        ASSERT_NE(atom.Name, nullptr);
        EXPECT_FALSE(std::string(atom.Name).empty());
        EXPECT_TRUE(names.insert(atom.Name).second) << atom.Name << " is in the table twice";
    }
}

TEST(X11AtomTable, EveryRequestIsSentBeforeTheFirstReplyIsRead)
{
    FakeServer server;
    const X11Atoms atoms = server.Intern();
    ASSERT_EQ(server.Log.size(), 2 * kAtomCount);
    for (std::size_t i = 0; i < kAtomCount; ++i) {
        EXPECT_EQ(server.Log[i], std::string("ask ") + AtomTable()[i].Name);
        EXPECT_EQ(server.Log[kAtomCount + i], std::string("answer ") + AtomTable()[i].Name);
    }
    EXPECT_TRUE(atoms.Missing().empty());
}

TEST(X11AtomTable, EachAtomGetsTheReplyToItsOwnRequestAndAFailedOneStaysNone)
{
    struct Case {
        std::set<std::string> Failing;
    };
    const std::vector<Case> cases {
        {{}},
        {{"_NET_WM_WINDOW_TYPE"}},                       // the first
        {{"_NET_STARTUP_INFO", "_KDE_WM_CHANGE_STATE"}}, // one in between, and the last
    };
    for (const Case& c : cases) {
        FakeServer server(c.Failing);
        const X11Atoms atoms = server.Intern();
        std::vector<std::string> expectedMissing;
        for (std::size_t i = 0; i < kAtomCount; ++i) {
            const NamedAtom& entry = AtomTable()[i];
            const bool fails = c.Failing.count(entry.Name) > 0;
            EXPECT_EQ(atoms[entry.Id], fails ? xcb_atom_t {XCB_ATOM_NONE} : static_cast<xcb_atom_t>(100 + i))
                << entry.Name;
            if (fails)
                expectedMissing.push_back(entry.Name);
        }
        EXPECT_EQ(atoms.Missing(), expectedMissing);
    }
}

} // namespace
} // namespace mastline
