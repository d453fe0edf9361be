// ClockTickTest.cpp: the clock's tick sleeps while the clock cannot be seen (the bar tucked away or dragged
// below the screen's foot, the screen blanked) and the clock shows the right time at once when it is back.
#include "art/PictureIndex.h"
#include "tests/bar/BarFixture.h"

#include <QTest>
#include <QWindow>

namespace mastline::testing {
namespace {

bool Shows(const forms::Image& image, std::string_view list, int index)
{
    return image.Picture() && image.Picture()->IsFrom(list, index);
}

class ClockTickTest : public BarFixture {
protected:
    const BarControls& C() { return Bar().Controls(); }
    void At(int day, int weekday, int hour, int minute, int second, int millisecond = 0)
    {
        Time.Time = {2024, 5, day, weekday, hour, minute, second, millisecond};
    }
    Form1& Load(int startupState)
    {
        Form1& bar = LoadBar({"Flat", startupState, 0, Entries(3)});
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Handle()));
        return bar;
    }
    bool Ticking() { return Bar().Timer1().Enabled(); }
    QWindow* Handle() { return Bar().Window().windowHandle(); }
    // The drag works from the cursor's screen position, which the fake desktop gives.
    void Press(int cursorY)
    {
        Desk.Cursor = {990, cursorY};
        QTest::mousePress(Handle(), Qt::LeftButton, {}, {32, 32});
    }
    // Qt drops a move to the point of the previous event, so each move lands on another point of the logo.
    void MoveTo(int cursorY)
    {
        Desk.Cursor = {990, cursorY};
        QTest::mouseMove(Handle(), {32, 10 + (m_moves++ % 40)});
    }
    void Release() { QTest::mouseRelease(Handle(), Qt::LeftButton, {}, {32, 32}); }
    void ExpectTime(int hourDigit, int minuteTens, int minuteUnits)
    {
        EXPECT_TRUE(Shows(*C().Hour2, kLCD9, LcdDigit(hourDigit)));
        EXPECT_TRUE(Shows(*C().Min1, kLCD9, LcdDigit(minuteTens)));
        EXPECT_TRUE(Shows(*C().Min2, kLCD9, LcdDigit(minuteUnits)));
    }

private:
    int m_moves {0};
};

TEST_F(ClockTickTest, TuckedAwayTheTickSleeps)
{
    At(15, 4, 10, 10, 10);
    Load(1);
    ASSERT_EQ(Placed().Y, 768 - 64) << "tucked away";
    EXPECT_FALSE(Ticking());
    const bool colon = C().Sign->Visible();
    Time.Advance(90 * 1000);
    EXPECT_EQ(C().Sign->Visible(), colon) << "no tick blinked the colon";
    ExpectTime(0, 1, 0);
    EXPECT_EQ(Time.Timers.RunningCountdowns(), 0) << "nothing of the bar waits to wake it";
}

// Back in view the clock shows the time, colon and all, before its first tick, which lands just after the
// next second boundary; a drag that takes the clock below the screen's foot again stops it, wherever the
// drag leaves the bar.
TEST_F(ClockTickTest, DraggedIntoViewShowsTheTimeAtOnceAndTicksOnTheSecond)
{
    At(15, 4, 10, 10, 10);
    Load(1);
    Time.Advance(5 * 60 * 1000 + 400); // 10:15:10.400
    Press(740);
    MoveTo(739);
    ASSERT_EQ(Placed().Y, 703) << "one row of the clock button on the screen";
    EXPECT_TRUE(Ticking());
    ExpectTime(0, 1, 5);
    EXPECT_TRUE(C().Sign->Visible()) << "the colon shows at once";
    EXPECT_GT(Bar().Timer1().RemainingTime(), 500) << "the first tick comes at the next second boundary";
    EXPECT_LE(Bar().Timer1().RemainingTime(), 605);
    Time.Advance(605);
    EXPECT_FALSE(C().Sign->Visible()) << "then the colon blinks once a second";
    Time.Advance(1000);
    EXPECT_TRUE(C().Sign->Visible());

    Release();

    Press(739);
    MoveTo(760);
    ASSERT_EQ(Placed().Y, 724) << "past the tucked-away limit, not clamped";
    EXPECT_FALSE(Ticking()) << "the clock is below the screen's foot again";
    Release();
    EXPECT_FALSE(Ticking());
}

TEST_F(ClockTickTest, FullLengthTheTickRunsEverySecond)
{
    At(15, 4, 10, 10, 10);
    Load(0);
    EXPECT_TRUE(Ticking());
    const bool colon = C().Sign->Visible();
    Time.Advance(1000);
    EXPECT_NE(C().Sign->Visible(), colon);
    Time.Advance(1000);
    EXPECT_EQ(C().Sign->Visible(), colon);
}

TEST_F(ClockTickTest, ABlankedScreenStopsTheTickAndItsReturnShowsTheTimeAtOnce)
{
    At(15, 4, 10, 10, 10);
    Load(0);
    Desk.ChangeScreenView(ScreenView::Blanked);
    EXPECT_FALSE(Ticking());
    const bool colon = C().Sign->Visible();
    Time.Advance(65 * 1000 + 300); // 10:11:15.300
    EXPECT_EQ(C().Sign->Visible(), colon);
    ExpectTime(0, 1, 0);

    Desk.ChangeScreenView(ScreenView::Shown);
    EXPECT_TRUE(Ticking());
    ExpectTime(0, 1, 1);
    EXPECT_TRUE(C().Sign->Visible());
    EXPECT_LE(Bar().Timer1().RemainingTime(), 705);
    EXPECT_GT(Bar().Timer1().RemainingTime(), 600);
}

// A tucked bar's screen that blanks and shows again leaves the tick asleep: the clock is still out of view.
TEST_F(ClockTickTest, TheScreenShownAgainDoesNotWakeATuckedClock)
{
    Load(1);
    Desk.ChangeScreenView(ScreenView::Blanked);
    Desk.ChangeScreenView(ScreenView::Shown);
    EXPECT_FALSE(Ticking());
}

// Whatever brings the clock back, the day it slept through shows at once.
TEST_F(ClockTickTest, AfterMidnightWhileAsleepTheDateIsRightAtOnce)
{
    enum class Wake { ScreenShown, PlacedFullLength };
    for (const Wake wake : {Wake::ScreenShown, Wake::PlacedFullLength}) {
        SCOPED_TRACE(wake == Wake::ScreenShown ? "the screen shown again" : "the bar placed full-length");
        At(15, 4, 23, 59, 50); // Wednesday 15 May
        Load(wake == Wake::ScreenShown ? 0 : 1);
        Desk.ChangeScreenView(ScreenView::Blanked);
        Time.Advance(2 * 60 * 60 * 1000); // Thursday 16 May, 01:59:50
        if (wake == Wake::PlacedFullLength)
            Desk.ChangeScreenView(ScreenView::Shown);
        EXPECT_TRUE(Shows(*C().Mon2, kDay9, DayDigit(5))) << "asleep, nothing changed";
        if (wake == Wake::ScreenShown)
            Desk.ChangeScreenView(ScreenView::Shown);
        else
            Bar().PlaceAt(BarState::FullLength);
        EXPECT_TRUE(Ticking());
        EXPECT_TRUE(Shows(*C().Mon1, kDay9, DayDigit(1)));
        EXPECT_TRUE(Shows(*C().Mon2, kDay9, DayDigit(6)));
        EXPECT_TRUE(Shows(*C().Week, kWeekMonth, 5)) << "Thursday";
        ExpectTime(1, 5, 9);
        EXPECT_FALSE(C().Hour1->Visible());
    }
}

TEST_F(ClockTickTest, AnUnloadedBarNoLongerHearsTheScreen)
{
    Load(0);
    EXPECT_TRUE(Desk.WatchesScreenView());
    UnloadBar();
    EXPECT_FALSE(Desk.WatchesScreenView()) << "a handler left behind would reach a destroyed window";
}

} // namespace
} // namespace mastline::testing
