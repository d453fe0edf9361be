// WorkedClockCases.h: the worked tables of the clock's time and date, which the arithmetic and the bar both
// meet.
#pragma once

#include "art/PictureIndex.h"

#include <gtest/gtest.h>
#include <ostream>

namespace mastline {

// Places in twips at 15 twips per pixel, with the art's own picture widths.
struct TimeCase {
    int Hour, Minute;
    bool Hour1Visible;
    int Hour1Left;
    int Hour2Digit, Hour2Left;
    int Min1Digit, Min1Left;
    int Min2Digit, Min2Left;
    int Mark;
};

inline void PrintTo(const TimeCase& c, std::ostream* out)
{
    *out << c.Hour << ":" << c.Minute;
}

inline auto WorkedTimes()
{
    return ::testing::Values(TimeCase {0, 0, true, 105, 2, 165, 0, 375, 0, 510, kLcdAM},
                             TimeCase {1, 5, false, 180, 1, 240, 0, 375, 5, 510, kLcdAM},
                             TimeCase {9, 59, false, 105, 9, 165, 5, 375, 9, 510, kLcdAM},
                             TimeCase {10, 10, true, 105, 0, 165, 1, 375, 0, 435, kLcdAM},
                             TimeCase {11, 11, true, 180, 1, 240, 1, 375, 1, 435, kLcdAM},
                             TimeCase {12, 0, true, 105, 2, 165, 0, 375, 0, 510, kLcdPM},
                             TimeCase {13, 0, false, 180, 1, 240, 0, 375, 0, 510, kLcdPM},
                             TimeCase {23, 59, true, 180, 1, 240, 5, 375, 9, 510, kLcdPM},
                             TimeCase {11, 9, true, 180, 1, 240, 0, 375, 9, 510, kLcdAM},
                             TimeCase {22, 40, true, 105, 0, 165, 4, 375, 0, 510, kLcdPM});
}

struct DayCase {
    int Day;
    int Mon1Digit, Mon1Left;
    bool Mon2Visible;
    int Mon2Digit, Mon2Left; // ignored when hidden
};

inline void PrintTo(const DayCase& c, std::ostream* out)
{
    *out << "day " << c.Day;
}

inline auto WorkedDays()
{
    return ::testing::Values(DayCase {1, 1, 382, false, 0, 0}, DayCase {9, 9, 367, false, 0, 0},
                             DayCase {10, 1, 307, true, 0, 457}, DayCase {19, 1, 307, true, 9, 457},
                             DayCase {20, 2, 277, true, 0, 457}, DayCase {31, 3, 277, true, 1, 457});
}

} // namespace mastline
