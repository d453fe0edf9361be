// ArtPalette.h: the colours and clock-face geometry that several pictures must share exactly.
#pragma once

#include <QColor>
#include <QRect>

namespace mastline::art {

// The LCD strip of the clock faces; the LCD digits and the colon are drawn on exactly this ground.
inline const QColor kLcdGround {0x10, 0x1c, 0x22};
inline const QColor kLcdLit {0x8c, 0xf2, 0xd0};
inline const QColor kLcdUnlit {0x19, 0x2b, 0x31};

// The calendar page of the clock faces; the day digits and the words are drawn on exactly this ground.
inline const QColor kPageGround {0xf6, 0xf3, 0xea};
inline const QColor kPageInk {0x2b, 0x30, 0x38};
inline const QColor kMonthInk {0xb2, 0x2e, 0x2a};

// Pixel rectangles inside a 64 x 64 clock face (inclusive bounds, counted from 0).
inline const QRect kLcdStrip {QPoint(4, 4), QPoint(57, 20)};
inline const QRect kCalendarPage {QPoint(14, 24), QPoint(46, 55)};

inline constexpr int kButtonSide = 64;
inline constexpr int kIconSide = 48;

} // namespace mastline::art
