// BarGeometryTest.cpp: the bar's geometry: the window for each count, state and screen, and the controls.
#include "bar/BarGeometry.h"

#include "tests/bar/WorkedClockPlaces.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

constexpr PixelRect kScreen1024 {0, 0, 1024, 768};

// The designed controls at 15 twips per pixel: 960-twip buttons, icons 120 twips in.
BarGeometryInput Designed(std::int16_t visibleCount, PixelRect screen = kScreen1024,
                          BarState state = BarState::FullLength, std::int32_t draggedTop = 0)
{
    return {visibleCount, 960, 120, 15, 15, screen, state, draggedTop};
}

struct WindowCase {
    const char* What;
    BarGeometryInput Input;
    PixelRect Window;
};

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.What;
}

class BarWindowTable : public ::testing::TestWithParam<WindowCase> {};

TEST_P(BarWindowTable, WindowInPixels)
{
    const WindowCase& c = GetParam();
    const PixelRect& w = LayOutBarGeometry(c.Input).Window;
    EXPECT_EQ(w.Left, c.Window.Left) << c.What;
    EXPECT_EQ(w.Top, c.Window.Top) << c.What;
    EXPECT_EQ(w.Width, c.Window.Width) << c.What;
    EXPECT_EQ(w.Height, c.Window.Height) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarWindowTable,
    ::testing::Values(WindowCase {"no user button: three buttons tall", Designed(0), {960, 0, 64, 192}},
                      WindowCase {"a count below zero: as none", Designed(-2), {960, 0, 64, 192}},
                      WindowCase {"one user button", Designed(1), {960, 0, 64, 256}},
                      WindowCase {"nine fill a 768-pixel screen", Designed(9), {960, 0, 64, 768}},
                      WindowCase {"fifteen reach below a 640 x 480 screen",
                                  Designed(15, {0, 0, 640, 480}),
                                  {576, 0, 64, 1152}},
                      WindowCase {"tucked away: only the logo on the screen",
                                  Designed(3, kScreen1024, BarState::Tucked),
                                  {960, 704, 64, 384}},
                      WindowCase {"dragged: the top as given, past a limit too",
                                  Designed(3, kScreen1024, BarState::Dragged, -30),
                                  {960, -30, 64, 384}},
                      WindowCase {"a screen with an origin: full-length at its top",
                                  Designed(2, {1280, 200, 1024, 768}),
                                  {2240, 200, 64, 320}},
                      WindowCase {"a screen with an origin: tucked at its foot",
                                  Designed(2, {1280, 200, 1024, 768}, BarState::Tucked),
                                  {2240, 904, 64, 320}},
                      // The pixel sizes stay 64 per button whatever ButtonSize is in twips.
                      WindowCase {"another twips per pixel",
                                  {2, 768, 96, 12, 12, kScreen1024, BarState::FullLength, 0},
                                  {960, 0, 64, 320}}));

TEST(BarGeometry, DragLimitsAreTheFullLengthAndTuckedTops)
{
    const BarGeometry onScreen = LayOutBarGeometry(Designed(4));
    EXPECT_EQ(onScreen.FullLengthTop, 0);
    EXPECT_EQ(onScreen.TuckedTop, 704);
    const BarGeometry onMonitor = LayOutBarGeometry(Designed(4, {1280, 200, 1024, 600}));
    EXPECT_EQ(onMonitor.FullLengthTop, 200);
    EXPECT_EQ(onMonitor.TuckedTop, 736);
}

// Button i at (i + 2) x ButtonSize, its icon IconInset in; the recycler under the last button shown.
TEST(BarGeometry, ControlsFromTheTopDown)
{
    const BarGeometry g = LayOutBarGeometry(Designed(3));
    EXPECT_EQ(g.Logo, (TwipRect {0, 0, 960, 960}));
    EXPECT_EQ(g.Clock, (TwipRect {0, 960, 960, 960}));
    ASSERT_EQ(g.ButtonFaces.size(), 3u);
    ASSERT_EQ(g.Icons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.ButtonFaces[i], (TwipRect {0, (i + 2) * 960, 960, 960})) << i;
        EXPECT_EQ(g.Icons[i], (TwipRect {120, (i + 2) * 960 + 120, 720, 720})) << i;
    }
    EXPECT_EQ(g.Recycle, (TwipRect {0, 5 * 960, 960, 960}));
    EXPECT_EQ(g.WindowTwips, (TwipRect {1024 * 15 - 960, 0, 960, 6 * 960}));

    const BarGeometry scaled = LayOutBarGeometry({2, 768, 96, 12, 12, kScreen1024, BarState::FullLength, 0});
    EXPECT_EQ(scaled.ButtonFaces.at(1), (TwipRect {0, 3 * 768, 768, 768})) << "faces follow ButtonSize";
    EXPECT_EQ(scaled.Icons.at(1), (TwipRect {96, 3 * 768 + 96, 576, 576}));
}

TEST(BarGeometry, EmptyBarHasTheRecyclerUnderTheClock)
{
    for (const std::int16_t count : {std::int16_t {0}, std::int16_t {-4}}) {
        const BarGeometry g = LayOutBarGeometry(Designed(count));
        EXPECT_TRUE(g.ButtonFaces.empty()) << count;
        EXPECT_TRUE(g.Icons.empty()) << count;
        EXPECT_EQ(g.Recycle, (TwipRect {0, 2 * 960, 960, 960})) << count;
        EXPECT_EQ(g.WindowTwips, (TwipRect {1024 * 15 - 960, 0, 960, 3 * 960})) << count;
    }
}

TEST(BarGeometry, ClockFacePlaces)
{
    const ClockFacePlaces p = LayOutBarGeometry(Designed(1)).ClockFace;
    EXPECT_EQ(p.TimeRowTop, kWorkedClockFace.TimeRowTop);
    EXPECT_EQ(p.SignLeft, kWorkedClockFace.SignLeft);
    EXPECT_EQ(p.AmPmLeft, kWorkedClockFace.AmPmLeft);
    EXPECT_EQ(p.WeekLeft, kWorkedClockFace.WeekLeft);
    EXPECT_EQ(p.WeekTop, kWorkedClockFace.WeekTop);
    EXPECT_EQ(p.DayTop, kWorkedClockFace.DayTop);
    EXPECT_EQ(p.MonthLeft, kWorkedClockFace.MonthLeft);
    EXPECT_EQ(p.MonthTop, kWorkedClockFace.MonthTop);
}

} // namespace
} // namespace mastline
