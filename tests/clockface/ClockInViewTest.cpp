// ClockInViewTest.cpp: when the clock button counts as seen: on the monitor, and the screen not blanked.
#include "clockface/ClockInView.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

constexpr ScreenRect kMonitor {0, 0, 1024, 768};
// The clock button of a bar whose top is at the given row: the second 64-pixel button.
constexpr ScreenRect ClockOfBarAt(std::int32_t top)
{
    return {960, top + 64, 64, 64};
}

TEST(ClockInView, OnTheMonitorAndNotBlanked)
{
    const struct {
        const char* what;
        ClockView view;
        bool inView;
    } cases[] = {
        {"full-length", {ClockOfBarAt(0), kMonitor, ScreenView::Shown}, true},
        {"full-length, the screen blanked", {ClockOfBarAt(0), kMonitor, ScreenView::Blanked}, false},
        {"tucked away: only the logo shows", {ClockOfBarAt(768 - 64), kMonitor, ScreenView::Shown}, false},
        {"dragged one row above tucked", {ClockOfBarAt(768 - 65), kMonitor, ScreenView::Shown}, true},
        {"dragged past the tucked limit", {ClockOfBarAt(740), kMonitor, ScreenView::Shown}, false},
        {"moved above the monitor's top", {ClockOfBarAt(-128), kMonitor, ScreenView::Shown}, false},
        {"its last row at the monitor's top", {ClockOfBarAt(-127), kMonitor, ScreenView::Shown}, true},
        {"on a monitor below another, tucked",
         {ClockOfBarAt(768 + 704), {0, 768, 1024, 768}, ScreenView::Shown},
         false},
        {"on a monitor below another, full-length",
         {ClockOfBarAt(768), {0, 768, 1024, 768}, ScreenView::Shown},
         true},
        {"beside the monitor", {{1024, 64, 64, 64}, kMonitor, ScreenView::Shown}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClockInView(c.view), c.inView) << c.what;
}

} // namespace
} // namespace mastline
