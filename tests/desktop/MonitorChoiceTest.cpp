// MonitorChoiceTest.cpp: which monitor the bar takes, and the space it reserves on its right edge.
#include "platform/x11/MonitorChoice.h"

#include "platform/x11/Strut.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

const ScreenRect kRoot {0, 0, 2944, 1080};
// A 1024 x 768 monitor on the left, the 1920 x 1080 primary on its right.
const std::vector<MonitorInfo> kTwo {{"DP-1", false, {0, 0, 1024, 768}},
                                     {"HDMI-1", true, {1024, 0, 1920, 1080}}};

TEST(ChooseMonitor, TheWantedOneElseThePrimaryElseTheFirstElseTheWholeScreen)
{
    struct Case {
        const char* What;
        std::vector<MonitorInfo> Monitors;
        std::string Wanted;
        ScreenRect Area;
        std::string Name;
    };
    const std::vector<Case> cases {
        {"the primary, though listed second", kTwo, "", {1024, 0, 1920, 1080}, "HDMI-1"},
        {"the one named", kTwo, "DP-1", {0, 0, 1024, 768}, "DP-1"},
        {"the first when none is primary",
         {{"A", false, {0, 768, 800, 600}}, {"B", false, {0, 0, 1024, 768}}},
         "",
         {0, 768, 800, 600},
         "A"},
        {"an empty primary (an output switched off) is passed over",
         {{"A", true, {0, 0, 0, 0}}, {"B", false, {0, 0, 1024, 768}}},
         "",
         {0, 0, 1024, 768},
         "B"},
        {"a primary with a width but no height is passed over",
         {{"A", true, {0, 0, 1024, 0}}, {"B", false, {0, 0, 1024, 768}}},
         "",
         {0, 0, 1024, 768},
         "B"},
        {"a monitor named but without height is not taken",
         {{"A", false, {0, 0, 1024, 0}}, {"B", true, {0, 0, 800, 600}}},
         "A",
         {0, 0, 800, 600},
         "B"},
        {"no monitor: the whole screen", {}, "", kRoot, ""},
        {"names are matched exactly", kTwo, "hdmi-1", {1024, 0, 1920, 1080}, "HDMI-1"},
    };
    for (const Case& c : cases) {
        const MonitorChoice choice = ChooseMonitor(c.Monitors, c.Wanted, kRoot);
        EXPECT_EQ(choice.Area, c.Area) << c.What;
        EXPECT_EQ(choice.Name, c.Name) << c.What;
    }
}

TEST(ChooseMonitor, AnUnknownNameIsASentenceListingTheMonitorsAndTheOneUsed)
{
    EXPECT_EQ(ChooseMonitor(kTwo, "VGA-9", kRoot).Warning,
              "There is no monitor named \"VGA-9\"; the monitors are \"DP-1\", \"HDMI-1\" (primary). The bar "
              "uses \"HDMI-1\".");
    EXPECT_EQ(ChooseMonitor({}, "VGA-9", kRoot).Warning,
              "There is no monitor named \"VGA-9\"; the monitors are none. The bar uses the whole screen.");
    EXPECT_TRUE(ChooseMonitor(kTwo, "DP-1", kRoot).Warning.empty());
    EXPECT_TRUE(ChooseMonitor(kTwo, "", kRoot).Warning.empty()) << "no name asked for, nothing to say";
}

TEST(RightEdgeStrut, ReservesTheBarsRowsMeasuredFromTheWholeScreensRightEdge)
{
    struct Case {
        const char* What;
        ScreenRect Bar, Monitor;
        std::vector<MonitorInfo> Monitors;
        std::int32_t RootWidth;
        std::uint32_t Right, StartY, EndY;
    };
    const std::vector<Case> cases {
        {"full length on one screen", {960, 0, 64, 448}, {0, 0, 1024, 768}, {}, 1024, 64, 0, 447},
        {"longer than the screen: only the rows on it",
         {960, 0, 64, 1152},
         {0, 0, 1024, 768},
         {},
         1024,
         64,
         0,
         767},
        {"tucked: only the logo", {960, 704, 64, 448}, {0, 0, 1024, 768}, {}, 1024, 64, 704, 767},
        {"dragged part way", {960, 300, 64, 448}, {0, 0, 1024, 768}, {}, 1024, 64, 300, 747},
        {"the rightmost of two", {2880, 0, 64, 448}, kTwo[1].Area, kTwo, 2944, 64, 0, 447},
        {"a monitor below another",
         {960, 768, 64, 256},
         {0, 768, 1024, 768},
         {{"top", false, {0, 0, 1024, 768}}, {"bottom", true, {0, 768, 1024, 768}}},
         1024,
         64,
         768,
         1023},
        {"the left monitor, the right one shorter and above the bar's rows",
         {960, 800, 64, 192},
         {0, 0, 1024, 1080},
         {{"L", true, {0, 0, 1024, 1080}}, {"R", false, {1024, 0, 1280, 720}}},
         2304,
         2304 - 960,
         800,
         991},
    };
    for (const Case& c : cases) {
        const RightEdgeStrut strut = RightEdgeStrutFor(c.Bar, c.Monitor, c.Monitors, c.RootWidth);
        const StrutPartial want {0, c.Right, 0, 0, 0, 0, c.StartY, c.EndY, 0, 0, 0, 0};
        EXPECT_EQ(strut.Partial, want) << c.What;
        EXPECT_TRUE(strut.Warning.empty()) << c.What;
    }
}

TEST(RightEdgeStrut, ReservesNothingWhereItWouldSwallowAnotherMonitorOrThereAreNoRowsOnScreen)
{
    const RightEdgeStrut left = RightEdgeStrutFor({960, 0, 64, 448}, kTwo[0].Area, kTwo, 2944);
    EXPECT_EQ(left.Partial, StrutPartial {});
    EXPECT_NE(left.Warning.find("\"HDMI-1\" lies to the right"), std::string::npos) << left.Warning;

    const RightEdgeStrut below = RightEdgeStrutFor({960, 768, 64, 448}, {0, 0, 1024, 768}, {}, 1024);
    EXPECT_EQ(below.Partial, StrutPartial {}) << "a bar wholly below its monitor reserves nothing";
    EXPECT_TRUE(below.Warning.empty());
}

} // namespace
} // namespace mastline
