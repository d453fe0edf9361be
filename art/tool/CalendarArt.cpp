// CalendarArt.cpp: dark stroked day digits and pixel-font words on the calendar page's ground.
#include "art/tool/CalendarArt.h"

#include "art/tool/ArtPalette.h"
#include "art/tool/PixelFont.h"
#include "art/tool/Textures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cassert>
#include <cmath>

namespace mastline::art {

namespace {

// Draws the calendar's digits and words, each on its own small cell filled with the opaque page
// colour, so a cell laid over the clock face's page shows no edge. Digits are open or closed paths
// stroked with a smooth pen, while words come from the pixel font and are centred by their
// measured width. Positions are given in unscaled pixels throughout, and the scale enlarges only
// the cell and the drawing.
constexpr int kDayHeight = 17;
// Limits for the middle of the stroke, not for the ink. The pen is 2.25 wide and adds 1.125 on
// each side, so the ink spans about 1.2 to 10.8 across and 0.9 to 16.1 down, inside the 12 x 17
// cell.
constexpr double kLeft = 2.3, kRight = 9.7, kTop = 2.0, kBottom = 15.0;

QPainterPath Ellipse(double cx, double cy, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// Tall, condensed strokes like the figures of a wall calendar; the centre line is x = 6.
QPainterPath DigitStrokes(int digit)
{
    QPainterPath path;
    switch (digit) {
    case 0:
        // The horizontal radius 3.7 is half the width of 7.4, so top and bottom are fully round
        // and only the sides stay straight.
        path.addRoundedRect(QRectF(kLeft, kTop, kRight - kLeft, kBottom - kTop), 3.7, 4.6);
        break;
    case 1:
        path.moveTo(2.4, 4.8);
        path.lineTo(5.9, 2.0);
        path.lineTo(5.9, 15.4);
        break;
    case 2:
        path.moveTo(kLeft, 5.2);
        // A curve whose two control points share a height gets three quarters of the way to them:
        // 5.2 - 0.75 * 4.3 is about 2.0, which is kTop.
        path.cubicTo(kLeft, 0.9, kRight, 0.9, kRight, 5.2);
        path.cubicTo(kRight, 8.6, kLeft, 11.0, kLeft, kBottom);
        path.lineTo(kRight + 0.3, kBottom);
        break;
    case 3:
        path.moveTo(kLeft + 0.2, 4.4);
        path.cubicTo(kLeft + 0.8, 0.8, kRight, 0.9, kRight, 4.7);
        path.cubicTo(kRight, 7.4, 7.2, 8.3, 5.0, 8.3);
        // Starts a new stroke at the same point. The pen doubles back here, and a mitred join at
        // such a sharp turn could stick out.
        path.moveTo(5.0, 8.3);
        path.cubicTo(kRight + 0.4, 8.3, kRight + 0.4, 15.2, 6.0, 15.2);
        path.cubicTo(4.2, 15.2, 2.6, 14.4, 2.0, 12.8);
        break;
    case 4:
        path.moveTo(7.9, 15.4);
        path.lineTo(7.9, 2.0);
        path.lineTo(kLeft - 0.3, 11.2);
        path.lineTo(kRight + 0.5, 11.2);
        break;
    case 5:
        path.moveTo(kRight - 0.2, 2.0);
        path.lineTo(kLeft + 0.6, 2.0);
        path.lineTo(kLeft + 0.1, 8.2);
        path.cubicTo(4.6, 6.4, kRight + 0.2, 6.6, kRight + 0.2, 10.9);
        path.cubicTo(kRight + 0.2, 16.2, 3.2, 16.0, 2.0, 13.2);
        break;
    case 6:
        path.moveTo(kRight - 0.4, 2.8);
        path.cubicTo(6.6, 0.6, kLeft, 2.2, kLeft, 10.4);
        // The ring's left edge is 6.0 - 3.7 = 2.3, or kLeft, where the tail comes down, so the two
        // strokes merge.
        path.addPath(Ellipse(6.0, 11.3, 3.7, 3.7));
        break;
    case 7:
        path.moveTo(kLeft - 0.2, 2.0);
        path.lineTo(kRight + 0.2, 2.0);
        path.cubicTo(7.4, 6.0, 5.2, 10.0, 5.0, 15.4);
        break;
    case 8:
        path.addPath(Ellipse(6.0, 5.1, 3.2, 3.1));
        path.addPath(Ellipse(6.0, 11.6, 3.8, 3.6));
        break;
    case 9:
        // The half turn is applied first and the shift second, so (x, y) becomes (12 - x, 17 - y):
        // the ring centre moves from (6, 11.3) to (6, 5.7).
        path = QTransform().translate(12, 17).rotate(180).map(DigitStrokes(6)); // a 6 turned over
        break;
    default:
        assert(!"a day digit is 0 to 9");
    }
    // With assertions compiled out, a digit outside 0 to 9 gives an empty path and so a blank
    // cell.
    return path;
}

QImage PageCell(int width, int height, int scale)
{
    QImage cell(width * scale, height * scale, QImage::Format_ARGB32);
    cell.fill(kPageGround);
    return cell;
}

constexpr std::array<const char*, 7> kWeekdays {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
constexpr std::array<const char*, 12> kMonths {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

QImage DrawDayDigit(int digit, int scale)
{
    const int width = digit == 1 ? 10 : 12;
    QImage cell = PageCell(width, kDayHeight, scale);
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleTo(painter, scale);
    // For the 1 this is (10 - 12) / 2 = -1, which moves the centre line from 6 to 5, the middle of
    // its 10-pixel cell.
    painter.translate((width - 12) / 2.0, 0); // the narrow 1 keeps the common centre line
    painter.setPen(QPen(kPageInk, 2.25, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(DigitStrokes(digit));
    return cell;
}

QImage DrawWeekday(int weekday, int scale)
{
    assert(weekday >= 1 && weekday <= 7);
    QImage cell = PageCell(19, kPixelFontHeight, scale);
    const char* word = kWeekdays[weekday - 1];
    // An odd remainder leaves the spare pixel on the right: a word 12 wide would start at 3 and
    // leave 4.
    DrawPixelText(cell, (19 - PixelTextWidth(word)) / 2, 0, word, kPageInk, Slant::Upright, scale);
    return cell;
}

QImage DrawMonth(int month, int scale)
{
    assert(month >= 1 && month <= 12);
    QImage cell = PageCell(22, kPixelFontHeight, scale);
    const char* word = kMonths[month - 1];
    // The slant pushes the letters sideways, so its shift, rounded up to whole pixels, counts
    // towards the width; otherwise the word would sit off centre.
    const int slantedWidth = PixelTextWidth(word) + static_cast<int>(std::ceil(SlantShift(0, Slant::Italic)));
    DrawPixelText(cell, (22 - slantedWidth) / 2, 0, word, kMonthInk, Slant::Italic, scale);
    return cell;
}

} // namespace mastline::art
