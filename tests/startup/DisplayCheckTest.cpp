// DisplayCheckTest.cpp: a display that is missing or refuses is a sentence; other platforms are not asked.
#include "platform/x11/DisplayCheck.h"

#include <gtest/gtest.h>
#include <ostream>

namespace mastline {
namespace {

struct DisplayCase {
    DisplayEnvironment Environment;
    std::string ProblemContains; // empty: no problem
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << "QT_QPA_PLATFORM=" << c.Environment.QtPlatform << " DISPLAY=" << c.Environment.Display
         << " WAYLAND_DISPLAY=" << c.Environment.WaylandDisplay;
}

class DisplayCheck : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, NamesTheDisplayThatCannotBeOpened)
{
    const DisplayCase& c = GetParam();
    const std::string problem = DisplayProblem(c.Environment);
    if (c.ProblemContains.empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.ProblemContains), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheck,
    ::testing::Values(DisplayCase {{"", "", ""}, "No X display is set (DISPLAY is empty)"},
                      DisplayCase {{"xcb", "", "wayland-0"}, "No X display is set"},
                      DisplayCase {{"", ":4093", ""},
                                   "The X display \":4093\" cannot be opened: no X server answers"},
                      DisplayCase {{"xcb:foo", "nonsense", ""},
                                   "The X display \"nonsense\" cannot be opened: that is not a"},
                      // Qt is told to use, or will choose, a platform that needs no X server.
                      DisplayCase {{"offscreen", "", ""}, ""}, DisplayCase {{"", "", "wayland-0"}, ""}));

} // namespace
} // namespace mastline
