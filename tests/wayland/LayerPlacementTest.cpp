// LayerPlacementTest.cpp: the bar's layer surface and its reserved column, for each place of the bar.
#include "platform/wayland/LayerPlacement.h"

#include <gtest/gtest.h>
#include <vector>

namespace mastline {
namespace {

TEST(LayerPlacement, TheBarStandsAtTheTopRightCornerWithItsOwnSize)
{
    struct Case {
        const char* What;
        ScreenRect Window;
        ScreenRect Monitor;
        std::int32_t Top, Right;
    };
    const std::vector<Case> cases {
        {"full-length", {1216, 0, 64, 448}, {0, 0, 1280, 800}, 0, 0},
        {"halfway down", {1216, 100, 64, 448}, {0, 0, 1280, 800}, 100, 0},
        {"reaching the foot", {1216, 352, 64, 448}, {0, 0, 1280, 800}, 352, 0},
        // Tucked away: only the logo on the output, the rest below its edge.
        {"tucked", {1216, 736, 64, 448}, {0, 0, 1280, 800}, 736, 0},
        {"taller than the output", {1216, 0, 64, 1152}, {0, 0, 1280, 800}, 0, 0},
        // A second output to the right and lower: margins count from its own corner.
        {"second output", {2496, 300, 64, 192}, {1280, 200, 1280, 1024}, 100, 0},
    };
    for (const Case& c : cases) {
        const LayerPlacement placement = PlacementFor(c.Window, c.Monitor);
        EXPECT_EQ(placement.Anchor, kAnchorTop | kAnchorRight) << c.What;
        EXPECT_EQ(placement.Width, static_cast<std::uint32_t>(c.Window.Width)) << c.What;
        EXPECT_EQ(placement.Height, static_cast<std::uint32_t>(c.Window.Height)) << c.What;
        EXPECT_EQ(placement.MarginTop, c.Top) << c.What;
        EXPECT_EQ(placement.MarginRight, c.Right) << c.What;
        EXPECT_EQ(placement.MarginBottom, 0) << c.What;
    }
}

// The output made smaller under the bar, before the bar has answered: what the compositor computes from
// the placement it holds stays a positive size, for the bar and for its column.
TEST(LayerPlacement, AnOutputMadeSmallerLeavesEverySurfaceAPositiveSize)
{
    const ScreenRect before {0, 0, 1280, 800};
    const std::vector<ScreenRect> windows {{1216, 0, 64, 192}, {1216, 500, 64, 192}, {1216, 736, 64, 448}};
    for (const ScreenRect& window : windows) {
        const LayerPlacement bar = PlacementFor(window, before);
        EXPECT_GT(bar.Height, 0u) << window.Top;
        EXPECT_EQ(bar.Anchor & kAnchorBottom, 0u) << "a height left between margins goes negative";
    }
    const LayerPlacement column = ColumnPlacement();
    EXPECT_EQ(column.Anchor, kAnchorTop | kAnchorBottom | kAnchorRight);
    EXPECT_EQ(column.Height, 0u);
    EXPECT_EQ(column.MarginTop + column.MarginBottom, 0); // as tall as any output
    EXPECT_EQ(column.Width, 1u);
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
        {"wholly below the output", {1216, 800, 64, 448}, ZoneWish::Reserve, 0},
        {"wholly above it", {1216, -448, 64, 448}, ZoneWish::Reserve, 0},
        {"an empty rectangle gives the space back", {0, 0, 0, 0}, ZoneWish::Reserve, 0},
        {"--no-reserve", {1216, 0, 64, 448}, ZoneWish::None, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExclusiveZoneFor(c.Window, monitor, c.Wish), c.Zone) << c.What;
}

} // namespace
} // namespace mastline
