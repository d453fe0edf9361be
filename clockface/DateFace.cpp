// DateFace.cpp: the date's digits from the decimal text of the day.
#include "clockface/DateFace.h"

#include "art/PictureIndex.h"
#include "model/FloorDivide.h"

#include <string>

namespace mastline {

DateFace ComputeDateFace(const DateFaceInput& input, const PictureWidth& dayWidth)
{
    DateFace face;
    const std::string text = std::to_string(input.Day);
    const int last = text.back() - '0';
    const int first = text.front() - '0';
    // A lone digit is centred: with field left 10, field width 40 and digit width 12, it lands at
    // 10 + 28 / 2 = 24. Mon2's picture and place stay unassigned.
    if (text.size() == 1) {
        face.Mon1Picture = DayDigit(last);
        face.Mon2Visible = false;
        face.Mon1Left = input.DayFieldLeft + FloorDivide(input.DayFieldWidth - dayWidth(face.Mon1Picture), 2);
    } else {
        face.Mon2Picture = DayDigit(last);
        face.Mon2Visible = true;
        face.Mon1Picture = DayDigit(first);
        // The two digits meet at the field's middle, whatever their widths: with the same numbers
        // Mon2 starts at 30 and Mon1 at 18.
        face.Mon2Left = FloorDivide(input.DayFieldWidth, 2) + input.DayFieldLeft;
        face.Mon1Left = *face.Mon2Left - dayWidth(face.Mon1Picture);
    }
    face.WeekPicture = WeekdayWord(input.Weekday);
    face.MonthPicture = MonthWord(input.Month);
    return face;
}

} // namespace mastline
