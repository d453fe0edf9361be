// DevicePixelsTest.cpp: the bar's column and its reserved space in the server's pixels at every scale.
#include "platform/x11/DevicePixels.h"

#include "platform/x11/Strut.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mastline {
namespace {

constexpr std::int32_t kColumn = 64;

// The bar as the layout places it: one column at the right edge of the monitor in logical pixels.
ScreenRect ColumnOn(const ScreenRect& logicalMonitor, std::int32_t top, std::int32_t height)
{
    return {logicalMonitor.Right() - kColumn, top, kColumn, height};
}

TEST(DevicePixels, TheColumnEndsOnTheMonitorsRightEdgeAndReservesItsOwnWidthAtEveryScale)
{
    const std::vector<double> scales {1.0, 1.25, 1.5, 1.75, 2.0};
    // Alone on the screen, and the right one of two, whose corner is not at the origin.
    struct Screen {
        ScreenRect Monitor;
        std::int32_t RootWidth;
    };
    std::vector<Screen> screens;
    for (const std::int32_t width : {1024, 1280, 1366, 1600, 1920, 2560, 3840})
        screens.push_back({{0, 0, width, 1440}, width});
    screens.push_back({{1920, 0, 2560, 1440}, 4480});
    screens.push_back({{1366, 0, 1366, 768}, 2732});

    for (const double scale : scales) {
        const std::int32_t deviceColumn = static_cast<std::int32_t>(kColumn * scale);
        for (const Screen& screen : screens) {
            const std::string what = "scale " + std::to_string(scale) + ", monitor at " +
                                     std::to_string(screen.Monitor.Left) + " " +
                                     std::to_string(screen.Monitor.Width) + " wide";
            const ScreenRect logical = LogicalMonitor(screen.Monitor, scale);
            const ScreenRect placed = DeviceRect(ColumnOn(logical, 0, 4 * kColumn), screen.Monitor, scale);
            EXPECT_EQ(placed.Right(), screen.Monitor.Right()) << what;
            EXPECT_EQ(placed.Width, deviceColumn) << what;
            EXPECT_EQ(placed.Height, 4 * deviceColumn) << what;
            const RightEdgeStrut strut = RightEdgeStrutFor(placed, screen.Monitor, {}, screen.RootWidth);
            EXPECT_EQ(strut.Partial[1], static_cast<std::uint32_t>(placed.Width)) << what;
            EXPECT_EQ(strut.Partial[7], static_cast<std::uint32_t>(placed.Height - 1)) << what;
        }
    }
}

TEST(DevicePixels, TheMonitorKeepsItsCornerAndOtherPlacesScaleAboutIt)
{
    struct Case {
        const char* What;
        ScreenRect Device;
        double Scale;
        ScreenRect Logical;
    };
    const std::vector<Case> monitors {
        {"unscaled", {0, 0, 2560, 1440}, 1.0, {0, 0, 2560, 1440}},
        {"a size that does not divide", {0, 0, 2560, 1440}, 1.5, {0, 0, 1707, 960}},
        {"the right one of two", {1920, 0, 2560, 1440}, 2.0, {1920, 0, 1280, 720}},
        {"below another", {0, 768, 1366, 768}, 1.25, {0, 768, 1093, 614}},
    };
    for (const Case& c : monitors)
        EXPECT_EQ(LogicalMonitor(c.Device, c.Scale), c.Logical) << c.What;

    // A window off the right edge (the dialog in the middle of the right monitor) scales about the corner.
    EXPECT_EQ(DeviceRect({1920 + 100, 50, 469, 397}, {1920, 0, 2560, 1440}, 2.0),
              (ScreenRect {1920 + 200, 100, 938, 794}));
    // A dragged top on a monitor below another comes back as it went out.
    for (const std::int32_t top : {768, 769, 1000, 1381}) {
        const ScreenRect placed = DeviceRect({1029, top, 64, 448}, {0, 768, 1366, 768}, 1.25);
        EXPECT_EQ(LogicalCoordinate(placed.Top, 768, 1.25), top) << top;
    }
}

} // namespace
} // namespace mastline
