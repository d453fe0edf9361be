// LayerPlacementTest.cpp: the bar's layer surface anchors, margins and exclusive zone for each place.
#include "platform/wayland/LayerPlacement.h"

#include <gtest/gtest.h>
#include <vector>

namespace mastline {
namespace {

TEST(LayerPlacement, MarginsLeaveTheWindowsRowsBetweenThem)
{
    struct Case {
        const char* What;
        ScreenRect Window;
        ScreenRect Monitor;
        std::int32_t Top, Right, Bottom;
    };
    const std::vector<Case> cases {
        {"full-length", {1216, 0, 64, 448}, {0, 0, 1280, 800}, 0, 0, 352},
        {"halfway down", {1216, 100, 64, 448}, {0, 0, 1280, 800}, 100, 0, 252},
        {"reaching the foot", {1216, 352, 64, 448}, {0, 0, 1280, 800}, 352, 0, 0},
        // Tucked away: only the logo on the output, the rest below its edge.
        {"tucked", {1216, 736, 64, 448}, {0, 0, 1280, 800}, 736, 0, -384},
        {"taller than the output", {1216, 0, 64, 1152}, {0, 0, 1280, 800}, 0, 0, -352},
        // A second output to the right and lower: margins count from its own corner.
        {"second output", {2496, 300, 64, 192}, {1280, 200, 1280, 1024}, 100, 0, 732},
    };
    for (const Case& c : cases) {
        const LayerPlacement placement = PlacementFor(c.Window, c.Monitor);
        EXPECT_EQ(placement.Anchor, kAnchorTop | kAnchorBottom | kAnchorRight) << c.What;
        EXPECT_EQ(placement.Width, static_cast<std::uint32_t>(c.Window.Width)) << c.What;
        EXPECT_EQ(placement.Height, 0u) << c.What; // the height is what the margins leave
        EXPECT_EQ(placement.MarginTop, c.Top) << c.What;
        EXPECT_EQ(placement.MarginRight, c.Right) << c.What;
        EXPECT_EQ(placement.MarginBottom, c.Bottom) << c.What;
        // What the compositor then gives: the window's own height, at its own top.
        EXPECT_EQ(c.Monitor.Height - placement.MarginTop - placement.MarginBottom, c.Window.Height) << c.What;
    }
}

TEST(LayerPlacement, TheZoneIsTheBarsWidthWhileItIsOnTheOutputAndWished)
{
    const ScreenRect monitor {0, 0, 1280, 800};
    struct Case {
        const char* What;
        ScreenRect Window;
        ZoneWish Wish;
        std::int32_t Zone;
    };
    const std::vector<Case> cases {
        {"full-length", {1216, 0, 64, 448}, ZoneWish::Reserve, 64},
        {"tucked, the logo on the output", {1216, 736, 64, 448}, ZoneWish::Reserve, 64},
        {"the last row on the output", {1216, 799, 64, 448}, ZoneWish::Reserve, 64},
        {"wholly below the output", {1216, 800, 64, 448}, ZoneWish::Reserve, -1},
        {"wholly above it", {1216, -448, 64, 448}, ZoneWish::Reserve, -1},
        {"an empty rectangle gives the space back", {0, 0, 0, 0}, ZoneWish::Reserve, -1},
        {"--no-reserve", {1216, 0, 64, 448}, ZoneWish::None, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExclusiveZoneFor(c.Window, monitor, c.Wish), c.Zone) << c.What;
}

} // namespace
} // namespace mastline
