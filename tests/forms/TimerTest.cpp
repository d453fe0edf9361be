// TimerTest.cpp: the timer control: its interval, and a first tick after another delay.
#include "platform/forms/Timer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

TEST(Timer, AFirstTickAfterAnotherDelayThenTicksAtItsIntervalAgain)
{
    Timer timer(1000);
    int ticks = 0;
    int remainingAfterFirstTick = -2;
    timer.Tick = [&] {
        if (++ticks == 1)
            remainingAfterFirstTick = timer.RemainingTime();
    };
    timer.StartAfter(20);
    EXPECT_EQ(timer.Interval(), 1000) << "the interval is kept while the first delay runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 900))
        << "the first tick comes after the short delay";
    EXPECT_GT(remainingAfterFirstTick, 500) << "then the next comes a whole interval later";
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.RemainingTime(), -1);
}

} // namespace
} // namespace mastline::forms
