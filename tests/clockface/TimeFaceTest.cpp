// TimeFaceTest.cpp: the time's pictures and places, and the midnight rule, against the worked tables.
#include "clockface/TimeFace.h"

#include "art/PictureIndex.h"
#include "clockface/ClockMemory.h"
#include "tests/clockface/WorkedClockCases.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

// The LCD9 widths at 15 twips per pixel: the digit 1 is narrow, AM and PM are wide.
int LcdWidth(int index)
{
    if (index == LcdDigit(1))
        return 60;
    if (index == kLcdAM || index == kLcdPM)
        return 180;
    return 135;
}

constexpr int kSignLeft = 300;
constexpr int kSignWidth = 75;
constexpr int kHour1Width = 60; // hour1 only ever shows the digit 1

class WorkedTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(WorkedTime, PlacesDigitsFlushAroundTheColon)
{
    const TimeCase& c = GetParam();
    const TimeFace face = ComputeTimeFace({c.Hour, c.Minute, kSignLeft, kSignWidth, kHour1Width}, LcdWidth);
    EXPECT_EQ(face.Hour1Visible, c.Hour1Visible);
    EXPECT_EQ(face.Hour1Left, c.Hour1Left);
    if (c.Hour1Visible)
        EXPECT_EQ(face.Hour1Picture, LcdDigit(1));
    else
        EXPECT_FALSE(face.Hour1Picture.has_value()) << "a hidden hour1 keeps its picture";
    EXPECT_EQ(face.Hour2Picture, LcdDigit(c.Hour2Digit));
    EXPECT_EQ(face.Hour2Left, c.Hour2Left);
    EXPECT_EQ(face.Min1Picture, LcdDigit(c.Min1Digit));
    EXPECT_EQ(face.Min1Left, c.Min1Left);
    EXPECT_EQ(face.Min2Picture, LcdDigit(c.Min2Digit));
    EXPECT_EQ(face.Min2Left, c.Min2Left);
    EXPECT_EQ(face.AmPmPicture, c.Mark);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedTime, WorkedTimes());

// A hidden hour1 is still placed left of hour2 with the width of the picture it keeps.
TEST(TimeFace, HiddenHour1IsPlacedWithTheWidthItKeeps)
{
    const TimeFace face = ComputeTimeFace({7, 30, kSignLeft, kSignWidth, 135}, LcdWidth);
    EXPECT_FALSE(face.Hour1Visible);
    EXPECT_EQ(face.Hour1Left, 165 - 135);
}

// The minute's tens digit follows its decimal text: 0 to 9 show a leading 0, 10 to 59 their first digit.
TEST(TimeFace, MinuteDigitsForEveryMinute)
{
    for (int minute = 0; minute < 60; ++minute) {
        const TimeFace face = ComputeTimeFace({3, minute, kSignLeft, kSignWidth, kHour1Width}, LcdWidth);
        EXPECT_EQ(face.Min1Picture, LcdDigit(minute / 10)) << minute;
        EXPECT_EQ(face.Min2Picture, LcdDigit(minute % 10)) << minute;
    }
}

// Every hour reads as its 12-hour value with the right mark: 0 and 12 read 12.
TEST(TimeFace, TwelveHourValueAndMarkForEveryHour)
{
    for (int hour = 0; hour < 24; ++hour) {
        const TimeFace face = ComputeTimeFace({hour, 0, kSignLeft, kSignWidth, kHour1Width}, LcdWidth);
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        EXPECT_EQ(face.Hour1Visible, shown >= 10) << hour;
        EXPECT_EQ(face.Hour2Picture, LcdDigit(shown % 10)) << hour;
        EXPECT_EQ(face.AmPmPicture, hour < 12 ? kLcdAM : kLcdPM) << hour;
    }
}

TEST(ClockMemory, DateRepaintWhenTheDayDiffersFromTheOneShown)
{
    struct Case {
        CalendarDay Shown, Today;
        bool Due;
    };
    for (const Case& c :
         {Case {{2024, 5, 14}, {2024, 5, 14}, false}, Case {{2024, 5, 14}, {2024, 5, 15}, true},
          Case {{2024, 5, 15}, {2024, 5, 14}, true}, // the clock set back across midnight
          Case {{2024, 5, 14}, {2024, 6, 14}, true}, Case {{2023, 5, 14}, {2024, 5, 14}, true},
          Case {{}, {2024, 5, 14}, true}})
        EXPECT_EQ(DateRepaintDue(c.Shown, c.Today), c.Due)
            << c.Shown.Year << "-" << c.Shown.Month << "-" << c.Shown.Day << " -> " << c.Today.Year << "-"
            << c.Today.Month << "-" << c.Today.Day;
}

} // namespace
} // namespace mastline
