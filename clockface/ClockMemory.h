// ClockMemory.h: what the clock face remembers across reloads of the bar window, for the whole process.
#pragma once

namespace mastline {

// A day of the calendar, as the date on the clock button shows it.
struct CalendarDay {
    int Year {0};
    int Month {0};
    int Day {0};
    friend constexpr bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

struct ClockMemory {
    CalendarDay ShownDay {}; // the day the date last painted shows; none before the first paint
};

// The date is repainted whenever the day differs from the one shown: at midnight, and after a suspend or
// a change of the system clock that crossed midnight between two ticks, whatever hours they fell in.
constexpr bool DateRepaintDue(const CalendarDay& shown, const CalendarDay& today)
{
    return shown != today;
}

} // namespace mastline
