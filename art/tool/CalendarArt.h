// CalendarArt.h: the calendar page's pictures: day digits, weekday words and month words.
#pragma once

#include <QImage>

namespace mastline::art {

// Day digit 0 to 9, 12 x 17 pixels; the digit 1 is 10 x 17.
QImage DrawDayDigit(int digit, int scale = 1);
// Weekday 1 (Sunday) to 7: SUN ... SAT, 19 x 5.
QImage DrawWeekday(int weekday, int scale = 1);
// Month 1 to 12: JAN ... DEC, slanted, 22 x 5.
QImage DrawMonth(int month, int scale = 1);

} // namespace mastline::art
