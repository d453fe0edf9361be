// SystemClockTest.cpp: the real clock's fields agree with the calendar in any time zone.
#include "platform/SystemClock.h"

#include "tests/support/ScopedVariable.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace mastline {
namespace {

// The weekday (1 Sunday to 7 Saturday) is the calendar's for the date the clock gives, in zones on both
// sides of the date line.
TEST(SystemClock, WeekdayIsTheCalendarsForTheDate)
{
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Etc/GMT+12"}) {
        const testing::ScopedVariable tz("TZ", zone);
        tzset();
        const LocalDateTime now = SystemClock().Now();
        const std::chrono::year_month_day date {std::chrono::year {now.Year},
                                                std::chrono::month {static_cast<unsigned>(now.Month)},
                                                std::chrono::day {static_cast<unsigned>(now.Day)}};
        ASSERT_TRUE(date.ok()) << zone;
        const unsigned weekday = std::chrono::weekday {std::chrono::sys_days {date}}.c_encoding();
        EXPECT_EQ(now.Weekday, static_cast<int>(weekday) + 1) << zone;
        EXPECT_GE(now.Hour, 0) << zone;
        EXPECT_LE(now.Hour, 23) << zone;
        EXPECT_GE(now.Millisecond, 0) << zone;
        EXPECT_LE(now.Millisecond, 999) << zone;
    }
    tzset();
}

} // namespace
} // namespace mastline
