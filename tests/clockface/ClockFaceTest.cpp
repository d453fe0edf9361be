// ClockFaceTest.cpp: the time and the date on the bar's clock button: the worked tables with the art's own
// picture sizes, the midnight repaint rules, the colon, and what a tick repaints.
#include "art/PictureIndex.h"
#include "tests/bar/BarFixture.h"
#include "tests/clockface/WorkedClockCases.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

namespace mastline::testing {
namespace {

bool Shows(const forms::Image& image, std::string_view list, int index)
{
    return image.Picture() && image.Picture()->IsFrom(list, index);
}

class ClockFaceTest : public BarFixture {
protected:
    const BarControls& C() { return Bar().Controls(); }
    void At(int day, int weekday, int hour, int minute, int second = 0, int month = 5)
    {
        Time.Time = {2024, month, day, weekday, hour, minute, second};
    }
    void Tick() { Bar().Face().UpdateClock(); }
};

class WorkedTime : public ClockFaceTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(WorkedTime, DigitsAndPlacesOnTheBar)
{
    const TimeCase& c = GetParam();
    At(15, 4, c.Hour, c.Minute);
    LoadBar({"Flat", 0, 0, Entries(1)});
    EXPECT_EQ(C().Hour1->Visible(), c.Hour1Visible);
    EXPECT_EQ(C().Hour1->Left(), c.Hour1Left);
    EXPECT_TRUE(Shows(*C().Hour1, kLCD9, LcdDigit(1)));
    EXPECT_TRUE(Shows(*C().Hour2, kLCD9, LcdDigit(c.Hour2Digit)));
    EXPECT_EQ(C().Hour2->Left(), c.Hour2Left);
    EXPECT_TRUE(Shows(*C().Min1, kLCD9, LcdDigit(c.Min1Digit)));
    EXPECT_EQ(C().Min1->Left(), c.Min1Left);
    EXPECT_TRUE(Shows(*C().Min2, kLCD9, LcdDigit(c.Min2Digit)));
    EXPECT_EQ(C().Min2->Left(), c.Min2Left);
    EXPECT_TRUE(Shows(*C().AmPmImage, kLCD9, c.Mark));
    EXPECT_EQ(C().Sign->Left(), 300);
    EXPECT_EQ(C().Sign->Width(), 75);
    EXPECT_EQ(C().AmPmImage->Width(), 180);
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedTime, WorkedTimes());

class WorkedDay : public ClockFaceTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(WorkedDay, DigitsAndPlacesOnTheBar)
{
    const DayCase& c = GetParam();
    At(c.Day, 3, 10, 0);
    LoadBar({"Flat", 0, 0, Entries(1)});
    EXPECT_TRUE(Shows(*C().Mon1, kDay9, DayDigit(c.Mon1Digit)));
    EXPECT_EQ(C().Mon1->Left(), c.Mon1Left);
    EXPECT_EQ(C().Mon2->Visible(), c.Mon2Visible);
    if (c.Mon2Visible) {
        EXPECT_TRUE(Shows(*C().Mon2, kDay9, DayDigit(c.Mon2Digit)));
        EXPECT_EQ(C().Mon2->Left(), c.Mon2Left);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedDay, WorkedDays());

TEST_F(ClockFaceTest, WeekdayAndMonthWords)
{
    struct Case {
        int Weekday, Month, Week, MonthWord;
    };
    for (const Case& c : {Case {1, 1, 1, 8}, Case {7, 12, 7, 19}, Case {4, 5, 4, 12}}) {
        At(3, c.Weekday, 9, 0, 0, c.Month);
        LoadBar({"Flat", 0, 0, {}});
        EXPECT_TRUE(Shows(*C().Week, kWeekMonth, c.Week)) << c.Weekday;
        EXPECT_TRUE(Shows(*C().Month, kWeekMonth, c.MonthWord)) << c.Month;
        EXPECT_EQ(C().Week->Left(), 315);
        EXPECT_EQ(C().Month->Left(), 285);
    }
}

TEST_F(ClockFaceTest, MidnightRepaintsTheDate)
{
    At(31, 4, 23, 59, 59, 1); // Wednesday 31 January
    LoadBar({"Flat", 0, 0, Entries(1)});
    At(1, 5, 0, 0, 0, 2); // Thursday 1 February
    Tick();
    EXPECT_TRUE(Shows(*C().Week, kWeekMonth, 5));
    EXPECT_TRUE(Shows(*C().Month, kWeekMonth, MonthWord(2)));
    EXPECT_TRUE(Shows(*C().Mon1, kDay9, DayDigit(1)));
    EXPECT_FALSE(C().Mon2->Visible()) << "day 1 hides the second digit";
    EXPECT_EQ(C().Mon1->Left(), 382) << "and centres the first";
}

TEST_F(ClockFaceTest, DayTenShowsTheSecondDigitAgain)
{
    At(9, 3, 23, 59);
    LoadBar({"Flat", 0, 0, Entries(1)});
    ASSERT_FALSE(C().Mon2->Visible());
    At(10, 4, 0, 0);
    Tick();
    EXPECT_TRUE(C().Mon2->Visible());
    EXPECT_EQ(C().Mon1->Left(), 307);
    EXPECT_EQ(C().Mon2->Left(), 457);
}

// The clock jumps between two ticks, as after a suspend or a change of the system clock: the next tick
// shows the new day, whatever hours the two ticks fell in.
TEST_F(ClockFaceTest, AJumpAcrossMidnightShowsTheNewDayAtTheNextTick)
{
    const struct {
        const char* what;
        int fromDay, fromWeekday, fromHour, toDay, toWeekday, toHour;
    } jumps[] = {
        {"suspended from 22:30 to 01:15", 14, 3, 22, 15, 4, 1},
        {"started after midnight, then a day on", 15, 4, 0, 16, 5, 0},
        {"the clock set back across midnight", 15, 4, 0, 14, 3, 23},
        {"suspended for days", 14, 3, 12, 27, 2, 12},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.what);
        At(jump.fromDay, jump.fromWeekday, jump.fromHour, 30);
        LoadBar({"Flat", 0, 0, Entries(1)});
        At(jump.toDay, jump.toWeekday, jump.toHour, 15);
        Tick();
        EXPECT_TRUE(Shows(*C().Mon1, kDay9, DayDigit(jump.toDay / 10)));
        EXPECT_TRUE(Shows(*C().Mon2, kDay9, DayDigit(jump.toDay % 10)));
        EXPECT_TRUE(Shows(*C().Week, kWeekMonth, jump.toWeekday));
    }
}

// A new window starts with the colon shown and the layout's call hides it; each call then toggles it.
TEST_F(ClockFaceTest, ColonBlinksAtEveryCall)
{
    LoadBar({"Flat", 0, 0, Entries(1)});
    EXPECT_FALSE(C().Sign->Visible());
    Tick();
    EXPECT_TRUE(C().Sign->Visible());
    Tick();
    EXPECT_FALSE(C().Sign->Visible());
    LoadBar({"Flat", 0, 0, Entries(1)});
    EXPECT_FALSE(C().Sign->Visible()) << "hidden for the first second after each load";
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count {0};

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

// Runs the event loop until every repaint asked for so far is done: the window paints all its dirty
// widgets in one pass, so once a marker asked for last has been painted, so has everything before it.
bool PaintsDone(QWidget* marker)
{
    PaintCounter painted(marker);
    marker->update();
    return QTest::qWaitFor([&] { return painted.Count > 0; }, 2000);
}

// A tick that changes nothing but the colon repaints no digit; a new minute repaints the minute's digit.
TEST_F(ClockFaceTest, TickRepaintsOnlyWhatChanged)
{
    At(15, 4, 10, 12, 0);
    LoadBar({"Flat", 0, 0, Entries(3)});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar().Window()));
    QWidget* marker = Bar().Recycle().Widget();
    ASSERT_TRUE(PaintsDone(marker));
    PaintCounter min2(C().Min2->Widget());
    PaintCounter hour2(C().Hour2->Widget());
    PaintCounter button(Bar().ButtonImage(1).Widget());
    PaintCounter logo(Bar().Logo().Widget());

    At(15, 4, 10, 12, 1);
    Tick();
    ASSERT_TRUE(PaintsDone(marker));
    EXPECT_EQ(min2.Count, 0);
    EXPECT_EQ(hour2.Count, 0);
    EXPECT_EQ(button.Count, 0) << "nothing outside the clock button";
    EXPECT_EQ(logo.Count, 0);

    At(15, 4, 10, 13, 0);
    Tick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return min2.Count > 0; }, 2000)) << "the changed digit is repainted";
    EXPECT_EQ(hour2.Count, 0);
    EXPECT_EQ(button.Count, 0);
}

// Ticks within one minute leave the digits alone, but a clock set to another hour of the same minute shows
// the new hour at once: the digits, the hidden or shown tens, their places and the mark.
TEST_F(ClockFaceTest, AnotherHourOfTheSameMinuteShowsAtTheNextTick)
{
    const struct {
        int fromHour, toHour, minute;
        bool hour1Visible;
        int hour1Left, hour2Digit, hour2Left, mark;
    } changes[] = {
        {10, 11, 11, true, 180, 1, 240, kLcdAM},
        {9, 10, 5, true, 105, 0, 165, kLcdAM},
        {12, 1, 5, false, 180, 1, 240, kLcdAM},
        {11, 23, 59, true, 180, 1, 240, kLcdPM},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(::testing::Message() << change.fromHour << " to " << change.toHour);
        At(15, 4, change.fromHour, change.minute, 10);
        LoadBar({"Flat", 0, 0, Entries(1)});
        At(15, 4, change.fromHour, change.minute, 11);
        Tick();
        At(15, 4, change.toHour, change.minute, 12);
        Tick();
        EXPECT_EQ(C().Hour1->Visible(), change.hour1Visible);
        EXPECT_EQ(C().Hour1->Left(), change.hour1Left);
        EXPECT_TRUE(Shows(*C().Hour2, kLCD9, LcdDigit(change.hour2Digit)));
        EXPECT_EQ(C().Hour2->Left(), change.hour2Left);
        EXPECT_TRUE(Shows(*C().AmPmImage, kLCD9, change.mark));
        EXPECT_TRUE(Shows(*C().Min2, kLCD9, LcdDigit(change.minute % 10)));
    }
}

// Timer1 ticks once a second, just after the wall clock's second turns: a start or a tick that finds the
// clock 400 or 700 ms into its second puts the next tick on the next boundary (plus its 5 ms lead).
TEST_F(ClockFaceTest, TimerTicksEverySecondOnTheSecondBoundary)
{
    Time.Time.Millisecond = 400;
    LoadBar({"Flat", 0, 0, Entries(1)});
    forms::Timer& timer = Bar().Timer1();
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_GT(timer.RemainingTime(), 500) << "the start aligns the first tick";
    EXPECT_LE(timer.RemainingTime(), 605);

    Time.Time.Millisecond = 700;
    timer.Tick();
    EXPECT_GT(timer.RemainingTime(), 200) << "a tick off the boundary moves the next one onto it";
    EXPECT_LE(timer.RemainingTime(), 305);

    Time.Time.Millisecond = 5;
    timer.Tick();
    EXPECT_LE(timer.RemainingTime(), 305) << "a tick on the boundary leaves the timer as it runs";
}

} // namespace
} // namespace mastline::testing
