// ClockFaceArt.cpp: the LCD strip and the calendar page, framed on the face.
#include "art/tool/ClockFaceArt.h"

#include "art/tool/ArtPalette.h"

#include <QPainter>

namespace mastline::art {

namespace {

void DrawLcdStrip(QPainter& painter)
{
    const QRect strip = kLcdStrip;
    // Sunk into the face: shadow above and left, light below and right.
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawLine(strip.left() - 1, strip.top() - 1, strip.right() + 1, strip.top() - 1);
    painter.drawLine(strip.left() - 1, strip.top(), strip.left() - 1, strip.bottom() + 1);
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawLine(strip.left(), strip.bottom() + 1, strip.right() + 1, strip.bottom() + 1);
    painter.drawLine(strip.right() + 1, strip.top(), strip.right() + 1, strip.bottom());
    painter.fillRect(strip, kLcdGround);
    // A faint glass sheen along the top, above the digit row.
    painter.fillRect(QRect(strip.left(), strip.top(), strip.width(), 1), QColor(255, 255, 255, 16));
}

void DrawCalendarPage(QPainter& painter)
{
    const QRect page = kCalendarPage;
    painter.fillRect(page.translated(1, 1), QColor(0, 0, 0, 45)); // the page's shadow on the face
    painter.fillRect(page.translated(2, 2), QColor(0, 0, 0, 20));
    painter.setPen(QColor(0x8e, 0x94, 0x9c));
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
    painter.fillRect(page, kPageGround);
    painter.fillRect(QRect(page.left(), page.bottom(), page.width(), 1), QColor(0, 0, 0, 14));
    // Two rings from which the page hangs; they keep clear of the word and digit fields.
    painter.setRenderHint(QPainter::Antialiasing);
    for (double x : {17.5, 43.5}) {
        painter.setPen(QPen(QColor(0x55, 0x5c, 0x66), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(x - 1.6, 21.4, 3.2, 5.2), 0, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x6b, 0x70, 0x78));
        painter.drawEllipse(QPointF(x, 26.2), 1.1, 1.1);
    }
}

} // namespace

QImage DrawClockFace(Texture texture, int scale)
{
    QImage face = DrawFace(texture, 1, scale);
    QPainter painter(&face);
    ScaleTo(painter, scale);
    DrawLcdStrip(painter);
    DrawCalendarPage(painter);
    return face;
}

} // namespace mastline::art
