// DateFaceTest.cpp: the date's pictures and places against the worked table.
#include "clockface/DateFace.h"

#include "art/PictureIndex.h"
#include "tests/clockface/WorkedClockCases.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

// The Day9 widths at 15 twips per pixel: the digit 1 is narrower.
int DayWidth(int index)
{
    return index == DayDigit(1) ? 150 : 180;
}

constexpr int kFieldLeft = 210;
constexpr int kFieldWidth = 495;

class WorkedDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(WorkedDay, CentresOneDigitAndMeetsTwoAtTheMiddle)
{
    const DayCase& c = GetParam();
    const DateFace face = ComputeDateFace({c.Day, 1, 1, kFieldLeft, kFieldWidth}, DayWidth);
    EXPECT_EQ(face.Mon1Picture, DayDigit(c.Mon1Digit));
    EXPECT_EQ(face.Mon1Left, c.Mon1Left);
    EXPECT_EQ(face.Mon2Visible, c.Mon2Visible);
    if (c.Mon2Visible) {
        EXPECT_EQ(face.Mon2Picture, DayDigit(c.Mon2Digit));
        EXPECT_EQ(face.Mon2Left, c.Mon2Left);
    } else {
        EXPECT_FALSE(face.Mon2Picture.has_value()) << "a hidden mon2 keeps its picture";
        EXPECT_FALSE(face.Mon2Left.has_value()) << "a hidden mon2 keeps its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedDay, WorkedDays());

TEST(DateFace, WeekdayAndMonthWords)
{
    struct Case {
        int Weekday, Month, Week, MonthWord;
    };
    for (const Case& c : {Case {1, 1, 1, 8}, Case {7, 12, 7, 19}, Case {4, 6, 4, 13}}) {
        const DateFace face = ComputeDateFace({15, c.Weekday, c.Month, kFieldLeft, kFieldWidth}, DayWidth);
        EXPECT_EQ(face.WeekPicture, c.Week);
        EXPECT_EQ(face.MonthPicture, c.MonthWord);
    }
}

// A digit wider than the field still gets a place, by the floor: -5 / 2 is -3, not -2.
TEST(DateFace, DigitWiderThanTheFieldIsPlacedByTheFloor)
{
    const DateFace face = ComputeDateFace({5, 1, 1, 100, 175}, [](int) { return 180; });
    EXPECT_EQ(face.Mon1Left, 100 - 3);
}

} // namespace
} // namespace mastline
