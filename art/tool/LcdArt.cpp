// LcdArt.cpp: seven-segment digits drawn pixel by pixel on the LCD strip's ground.
#include "art/tool/LcdArt.h"

#include "art/tool/ArtPalette.h"
#include "art/tool/PixelFont.h"
#include "art/tool/Textures.h"

#include <QPainter>
#include <array>
#include <cassert>

namespace mastline::art {

namespace {

constexpr int kCellHeight = 11;
constexpr int kDigitWidth = 9;
constexpr int kNarrowWidth = 4;

// A segment is a straight run of pixels.
struct Segment {
    int X, Y, Length;
    bool Vertical;
};

// The segments a to g of a digit whose outline runs from column `left` to column `right`.
std::array<Segment, 7> Segments(int left, int right)
{
    const int across = right - left - 1;
    return {{
        {left + 1, 0, across, false},  // a: top
        {right, 1, 4, true},           // b: upper right
        {right, 6, 4, true},           // c: lower right
        {left + 1, 10, across, false}, // d: bottom
        {left, 6, 4, true},            // e: lower left
        {left, 1, 4, true},            // f: upper left
        {left + 1, 5, across, false},  // g: middle
    }};
}

// Which of the segments a to g each digit lights.
constexpr std::array<const char*, 10> kLitSegments {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                                    "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

// At 1 a run of pixels; with more device pixels the segment gets the pointed ends of a real LCD's.
void DrawSegment(QImage& cell, const Segment& segment, const QColor& colour, int scale)
{
    if (scale == 1) {
        for (int step = 0; step < segment.Length; ++step) {
            const int x = segment.Vertical ? segment.X : segment.X + step;
            const int y = segment.Vertical ? segment.Y + step : segment.Y;
            cell.setPixelColor(x, y, colour);
        }
        return;
    }
    // Along and across the segment, in logical pixels.
    const double length = segment.Length, half = 0.5, tip = 0.5;
    QPolygonF outline({{0, half}, {tip, 0}, {length - tip, 0}, {length, half}, {length - tip, 1}, {tip, 1}});
    QTransform place = QTransform::fromTranslate(segment.X, segment.Y);
    if (segment.Vertical)
        place = QTransform(0, 1, 1, 0, segment.X, segment.Y); // swaps along and across
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleTo(painter, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(place.map(outline));
}

QImage Cell(int width, int scale)
{
    QImage cell(width * scale, kCellHeight * scale, QImage::Format_ARGB32);
    cell.fill(kLcdGround);
    return cell;
}

bool Lit(int digit, int segment)
{
    return std::string_view(kLitSegments[digit]).find(char('a' + segment)) != std::string_view::npos;
}

} // namespace

QImage DrawLcdDigit(int digit, int scale)
{
    assert(digit >= 0 && digit <= 9);
    if (digit == 1) {
        // The narrow 1: only the right-hand segments, in a cell that leaves no gap in the hour.
        QImage cell = Cell(kNarrowWidth, scale);
        for (int segment : {1, 2})
            DrawSegment(cell, Segments(-2, 2)[segment], kLcdLit, scale);
        return cell;
    }
    QImage cell = Cell(kDigitWidth, scale);
    const auto segments = Segments(1, 7);
    for (int segment = 0; segment < 7; ++segment)
        DrawSegment(cell, segments[segment], Lit(digit, segment) ? kLcdLit : kLcdUnlit, scale);
    return cell;
}

QImage DrawLcdBlank(int scale)
{
    QImage cell = Cell(kDigitWidth, scale);
    for (const Segment& segment : Segments(1, 7))
        DrawSegment(cell, segment, kLcdUnlit, scale);
    return cell;
}

QImage DrawLcdMeridiem(Meridiem meridiem, int scale)
{
    QImage cell = Cell(12, scale);
    // Set on the digits' baseline, as small print beside the minutes.
    DrawPixelText(cell, 1, kCellHeight - kPixelFontHeight, meridiem == Meridiem::AM ? "AM" : "PM", kLcdLit,
                  Slant::Upright, scale);
    return cell;
}

QImage DrawLcdColon(int scale)
{
    QImage cell = Cell(5, scale);
    if (scale == 1) {
        for (int y : {2, 3, 7, 8})
            cell.setPixelColor(2, y, kLcdLit);
        return cell;
    }
    // Two round dots where the picture at 1 has two pixels each.
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleTo(painter, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLcdLit);
    for (double y : {2.0, 7.0})
        painter.drawRoundedRect(QRectF(2, y, 1, 2), 0.5, 0.5);
    return cell;
}

} // namespace mastline::art
