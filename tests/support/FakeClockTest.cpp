// FakeClockTest.cpp: the tests' clock moves its time across seconds, midnight and the month's end, and runs
// each timer when its moment comes, with the time of that moment.
#include "forms/Timer.h"
#include "tests/support/Fakes.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace mastline::testing {
namespace {

auto Fields(const LocalDateTime& t)
{
    return std::tuple(t.Year, t.Month, t.Day, t.Weekday, t.Hour, t.Minute, t.Second, t.Millisecond);
}

struct AdvanceCase {
    const char* What;
    LocalDateTime From;
    int Milliseconds;
    LocalDateTime To;
};

class FakeClockAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(FakeClockAdvance, CarriesIntoTheNextField)
{
    const AdvanceCase& c = GetParam();
    FakeClock clock;
    clock.Time = c.From;
    clock.Advance(c.Milliseconds);
    EXPECT_EQ(Fields(clock.Now()), Fields(c.To));
}

INSTANTIATE_TEST_SUITE_P(
    Carries, FakeClockAdvance,
    ::testing::Values(
        AdvanceCase {"within a second", {2024, 5, 15, 4, 10, 10, 0, 0}, 50, {2024, 5, 15, 4, 10, 10, 0, 50}},
        AdvanceCase {
            "into the next minute", {2024, 5, 15, 4, 10, 10, 59, 990}, 20, {2024, 5, 15, 4, 10, 11, 0, 10}},
        AdvanceCase {"past midnight, Saturday to Sunday",
                     {2024, 5, 18, 7, 23, 59, 59, 500},
                     1000,
                     {2024, 5, 19, 1, 0, 0, 0, 500}},
        AdvanceCase {"past the end of a leap February",
                     {2024, 2, 29, 5, 23, 0, 0, 0},
                     3600 * 1000,
                     {2024, 3, 1, 6, 0, 0, 0, 0}}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.What;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(FakeClock, ATimerFindsTheTimeOfItsMoment)
{
    FakeClock clock;
    clock.Time = {2024, 5, 15, 4, 10, 10, 0, 400};
    forms::Timer timer(1000, clock.Timers);
    std::vector<int> seen;
    timer.Tick = [&] { seen.push_back(clock.Now().Second * 1000 + clock.Now().Millisecond); };
    timer.StartAfter(605);
    clock.Advance(2000);
    EXPECT_EQ(seen, (std::vector<int> {1005, 2005}));
    EXPECT_EQ(clock.Now().Millisecond, 400) << "and the clock ends where it was moved to";
    EXPECT_EQ(clock.Now().Second, 2);
}

} // namespace
} // namespace mastline::testing
