// DateFace.h: which pictures the date shows and where, worked out without any window.
#pragma once

#include "clockface/TimeFace.h"

#include <optional>

namespace mastline {

struct DateFaceInput {
    int Day {1};     // 1..31
    int Weekday {1}; // 1 = Sunday .. 7 = Saturday
    int Month {1};   // 1..12
    int DayFieldLeft {0};
    int DayFieldWidth {0};
};

// Day9 indices for the day digits, WeekMonth indices for the words, left edges in twips. For a one-digit
// day mon2 is hidden and keeps its picture and place (the absent fields).
struct DateFace {
    int Mon1Picture {0};
    int Mon1Left {0};
    bool Mon2Visible {false};
    std::optional<int> Mon2Picture;
    std::optional<int> Mon2Left;
    int WeekPicture {0};
    int MonthPicture {0};
};

// A one-digit day is centred in the day field; two digits meet at the field's middle.
DateFace ComputeDateFace(const DateFaceInput& input, const PictureWidth& dayWidth);

} // namespace mastline
