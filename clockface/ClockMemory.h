// ClockMemory.h: what the clock face remembers across reloads of the bar window, for the whole process.
#pragma once

#include <cstdint>

namespace mastline {

struct ClockMemory {
    std::int16_t PreviousHour {0}; // the hour seen by the previous UpdateClock; 0 at process start
};

// The date is repainted only when the clock sees the hour pass from 23 to 0, however far apart the two
// ticks are; a gap across midnight that skips hour 23 or hour 0 repaints nothing.
constexpr bool DateRepaintDue(int previousHour, int hour)
{
    return hour == 0 && previousHour == 23;
}

} // namespace mastline
