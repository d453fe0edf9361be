// PreferX11Test.cpp: when the bar asks Qt for X11 instead of Wayland.
#include "platform/desktop/PreferX11.h"

#include "tests/support/ScopedVariable.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(PreferX11, ChoosesX11OnlyUnderWaylandWithAnXServerAndNoChoiceOfTheUser)
{
    struct Case {
        SessionEnvironment Environment;
        bool PreferX11;
    };
    const std::vector<Case> cases {
        {{"", ":0", "wayland-0", "wayland"}, true},
        {{"", ":0", "wayland-0", ""}, true},                // Wayland told by its display alone
        {{"", ":0", "", "wayland"}, true},                  // or by the session type alone
        {{"wayland", ":0", "wayland-0", "wayland"}, false}, // the user's choice stands
        {{"xcb", ":0", "wayland-0", "wayland"}, false},
        {{"", "", "wayland-0", "wayland"}, false}, // no X server to go to
        {{"", ":0", "", "x11"}, false},            // already X11
        {{"", "", "", ""}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldPreferX11(c.Environment), c.PreferX11)
            << "QT_QPA_PLATFORM=" << c.Environment.QtPlatform << " DISPLAY=" << c.Environment.Display
            << " WAYLAND_DISPLAY=" << c.Environment.WaylandDisplay
            << " XDG_SESSION_TYPE=" << c.Environment.SessionType;
}

TEST(PreferX11, SetsTheQtPlatformInTheProcessEnvironment)
{
    testing::ScopedVariable display("DISPLAY", ":7");
    testing::ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-1");
    {
        testing::ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
        PreferX11();
        ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");
    }
    testing::ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    PreferX11();
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
}

} // namespace
} // namespace mastline
