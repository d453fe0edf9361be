// TimeFace.cpp: the time's digits from the decimal text of the minute and the hour.
#include "clockface/TimeFace.h"

#include "art/PictureIndex.h"

#include <string>

namespace mastline {
namespace {

int DigitValue(char digit)
{
    return digit - '0';
}

void PlaceMinute(int minute, TimeFace& face)
{
    const std::string text = std::to_string(minute);
    face.Min2Picture = LcdDigit(DigitValue(text.back()));
    face.Min1Picture = text.size() == 1 ? LcdDigit(0) : LcdDigit(DigitValue(text.front()));
}

void PlaceHour(int hour, TimeFace& face)
{
    const int twelveHour = hour >= 13 ? hour - 12 : hour;
    if (twelveHour == 0) {
        face.Hour2Picture = LcdDigit(2);
        face.Hour1Picture = LcdDigit(1);
        face.Hour1Visible = true;
    } else if (twelveHour <= 9) {
        face.Hour2Picture = LcdDigit(twelveHour);
        face.Hour1Visible = false;
    } else {
        // The first character of 10, 11 and 12 is always 1, so it is not read.
        face.Hour2Picture = LcdDigit(DigitValue(std::to_string(twelveHour).back()));
        face.Hour1Picture = LcdDigit(1);
        face.Hour1Visible = true;
    }
}

} // namespace

TimeFace ComputeTimeFace(const TimeFaceInput& input, const PictureWidth& lcdWidth)
{
    TimeFace face;
    PlaceMinute(input.Minute, face);
    PlaceHour(input.Hour, face);
    face.AmPmPicture = input.Hour < 12 ? kLcdAM : kLcdPM;

    const int hour1Width = face.Hour1Picture ? lcdWidth(*face.Hour1Picture) : input.Hour1Width;
    face.Hour2Left = input.SignLeft - lcdWidth(face.Hour2Picture);
    face.Hour1Left = face.Hour2Left - hour1Width;
    face.Min1Left = input.SignLeft + input.SignWidth;
    face.Min2Left = face.Min1Left + lcdWidth(face.Min1Picture);
    return face;
}

} // namespace mastline
