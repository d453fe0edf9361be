// LcdArt.h: the LCD pictures of the time: seven-segment digits, the blank cell, AM, PM and the colon.
#pragma once

#include <QImage>

namespace mastline::art {

// Digit 0 to 9, 9 x 11 pixels; the digit 1 is 4 x 11. Unlit segments show faintly, as on a real LCD.
QImage DrawLcdDigit(int digit, int scale = 1);
// A 9 x 11 cell with every segment off.
QImage DrawLcdBlank(int scale = 1);
enum class Meridiem { AM, PM };
// The AM or PM mark, 12 x 11.
QImage DrawLcdMeridiem(Meridiem meridiem, int scale = 1);
// The colon between hours and minutes, 5 x 11.
QImage DrawLcdColon(int scale = 1);

} // namespace mastline::art
