// WorkedClockPlaces.h: where the clock face's rows and words lie in a 1024 x 768 bar, for the geometry and
// the bar window's tests alike.
#pragma once

#include "bar/BarGeometry.h"

namespace mastline {

// In twips inside the bar window: the time row at y 7 pixels into the clock button, the colon at x 20,
// AM/PM at x 43, the weekday at (21, 25), the day at y 32, the month at (19, 50).
inline constexpr ClockFacePlaces kWorkedClockFace {.TimeRowTop = 1065,
                                                   .SignLeft = 300,
                                                   .AmPmLeft = 645,
                                                   .WeekLeft = 315,
                                                   .WeekTop = 1335,
                                                   .DayTop = 1440,
                                                   .MonthLeft = 285,
                                                   .MonthTop = 1710};

} // namespace mastline
