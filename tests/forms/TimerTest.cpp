// TimerTest.cpp: the timer control over Qt's timers and over the tests' manual ones: its interval, a first
// tick after another delay, and the stop; the manual timers keep a QTimer's order and meaning.
#include "forms/Timer.h"

#include "tests/support/ManualTimers.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace mastline::forms {
namespace {

// A timer source and a way to let its time pass until a condition holds, at most the given milliseconds.
struct Clockwork {
    virtual ~Clockwork() = default;
    virtual TimerSource& Source() = 0;
    virtual bool RunUntil(const std::function<bool()>& done, int milliseconds) = 0;
};

struct QtClockwork : Clockwork {
    TimerSource& Source() override { return m_source; }
    bool RunUntil(const std::function<bool()>& done, int milliseconds) override
    {
        return QTest::qWaitFor(done, milliseconds);
    }
    QtTimerSource m_source;
};

struct ManualClockwork : Clockwork {
    TimerSource& Source() override { return m_timers; }
    bool RunUntil(const std::function<bool()>& done, int milliseconds) override
    {
        for (int passed = 0; passed < milliseconds && !done(); ++passed)
            m_timers.Advance(1);
        return done();
    }
    testing::ManualTimers m_timers;
};

class TimerOn : public ::testing::TestWithParam<std::string> {
protected:
    TimerOn()
    {
        if (GetParam() == "Qt")
            m_clockwork = std::make_unique<QtClockwork>();
        else
            m_clockwork = std::make_unique<ManualClockwork>();
    }
    TimerSource& Source() { return m_clockwork->Source(); }
    bool RunUntil(const std::function<bool()>& done, int milliseconds)
    {
        return m_clockwork->RunUntil(done, milliseconds);
    }

private:
    std::unique_ptr<Clockwork> m_clockwork;
};

TEST_P(TimerOn, AFirstTickAfterAnotherDelayThenTicksAtItsIntervalAgain)
{
    Timer timer(1000, Source());
    int ticks = 0;
    int remainingAfterFirstTick = -2;
    timer.Tick = [&] {
        if (++ticks == 1)
            remainingAfterFirstTick = timer.RemainingTime();
    };
    timer.StartAfter(20);
    EXPECT_EQ(timer.Interval(), 1000) << "the interval is kept while the first delay runs";
    ASSERT_TRUE(RunUntil([&] { return ticks >= 1; }, 900)) << "the first tick comes after the short delay";
    EXPECT_GT(remainingAfterFirstTick, 500) << "then the next comes a whole interval later";
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.RemainingTime(), -1);
}

// Enabling a running timer starts its interval afresh, as the flash's restart for a new launch needs.
TEST_P(TimerOn, EnablingARunningTimerStartsItsIntervalAfresh)
{
    Timer timer(200, Source());
    int ticks = 0;
    timer.Tick = [&] { ++ticks; };
    timer.SetEnabled(true);
    ASSERT_FALSE(RunUntil([] { return false; }, 120));
    timer.SetEnabled(true);
    EXPECT_GT(timer.RemainingTime(), 150);
    EXPECT_EQ(ticks, 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, TimerOn, ::testing::Values("Qt", "Manual"),
                         [](const auto& testInfo) { return testInfo.param; });

// Timers due at one moment run out in the order they were started; a handler that stops or destroys another
// timer, or starts one, is heeded within the same advance.
TEST(ManualTimers, RunOutInTimeOrderAndHeedWhatAHandlerDoes)
{
    testing::ManualTimers timers;
    std::vector<std::string> log;
    auto late = std::make_unique<Timer>(30, timers);
    Timer first(10, timers);
    Timer second(10, timers);
    Timer started(5, timers);
    late->Tick = [&] { log.push_back("late"); };
    first.Tick = [&] {
        log.push_back("first@" + std::to_string(timers.Now()));
        if (timers.Now() == 20) {
            late.reset();
            second.SetEnabled(false);
            started.SetEnabled(true);
        }
    };
    second.Tick = [&] { log.push_back("second@" + std::to_string(timers.Now())); };
    started.Tick = [&] { log.push_back("started@" + std::to_string(timers.Now())); };
    late->SetEnabled(true);
    first.SetEnabled(true);
    second.SetEnabled(true);

    timers.Advance(30);
    EXPECT_EQ(log, (std::vector<std::string> {"first@10", "second@10", "first@20", "started@25", "first@30",
                                              "started@30"}));
    EXPECT_EQ(timers.RunningCountdowns(), 2);
}

} // namespace
} // namespace mastline::forms
