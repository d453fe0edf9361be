// EditorButtonArt.cpp: raised, pressed (white ground) and greyed command buttons with a glyph and a caption.
#include "art/tool/EditorButtonArt.h"

#include "art/tool/Textures.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace mastline::art {

namespace {

// The caption font ships with Debian (fonts-dejavu-core); naming the file keeps the art the same on
// every machine that draws it.
const char* const kCaptionFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
QString& CaptionFamily()
{
    static QString family;
    return family;
}

struct Look {
    QColor Border, Ink, Glyph;
};

QColor GlyphColour(EditorCommand command)
{
    switch (command) {
    case EditorCommand::Create:
        return QColor(0x25, 0x8a, 0x4e);
    case EditorCommand::Delete:
        return QColor(0xc0, 0x39, 0x2b);
    case EditorCommand::Up:
    case EditorCommand::Down:
        break;
    }
    return QColor(0x2a, 0x6b, 0xbd);
}

const char* Caption(EditorCommand command)
{
    switch (command) {
    case EditorCommand::Down:
        return "Down";
    case EditorCommand::Create:
        return "Create";
    case EditorCommand::Delete:
        return "Delete";
    case EditorCommand::Up:
        break;
    }
    return "Up";
}

void DrawFace(QPainter& painter, EditorLook look, const QRectF& outline)
{
    QPainterPath shape;
    shape.addRoundedRect(outline, 5, 5);
    if (look == EditorLook::Normal) {
        QLinearGradient face(0, 0, 0, 31);
        face.setColorAt(0, QColor(0xfe, 0xfe, 0xff));
        face.setColorAt(1, QColor(0xdc, 0xe1, 0xe8));
        painter.fillPath(shape, face);
        painter.setPen(QPen(QColor(0x8a, 0x94, 0xa1), 1));
        painter.drawPath(shape);
        painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
        painter.drawLine(QPointF(5, 1.5), QPointF(59, 1.5));
        return;
    }
    if (look == EditorLook::Pressed) {
        painter.fillPath(shape, Qt::white);
        painter.setPen(QPen(QColor(0x3d, 0x7a, 0xc8), 1));
        painter.drawPath(shape);
        painter.setPen(QPen(QColor(0, 0, 0, 28), 1)); // pushed in: a shadow under the top edge
        painter.drawLine(QPointF(5, 1.5), QPointF(59, 1.5));
        return;
    }
    painter.fillPath(shape, QColor(0xef, 0xf0, 0xf2));
    painter.setPen(QPen(QColor(0xc4, 0xc9, 0xd0), 1));
    painter.drawPath(shape);
}

// A 9 x 9 glyph with its top left corner at the origin.
void DrawGlyph(QPainter& painter, EditorCommand command, const QColor& colour)
{
    painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (command) {
    case EditorCommand::Up:
        painter.drawLine(QPointF(4.5, 8.5), QPointF(4.5, 1.5));
        painter.drawPolyline(QPolygonF({QPointF(1, 5), QPointF(4.5, 1.2), QPointF(8, 5)}));
        break;
    case EditorCommand::Down:
        painter.drawLine(QPointF(4.5, 0.5), QPointF(4.5, 7.5));
        painter.drawPolyline(QPolygonF({QPointF(1, 4), QPointF(4.5, 7.8), QPointF(8, 4)}));
        break;
    case EditorCommand::Create:
        painter.drawLine(QPointF(4.5, 0.8), QPointF(4.5, 8.2));
        painter.drawLine(QPointF(0.8, 4.5), QPointF(8.2, 4.5));
        break;
    case EditorCommand::Delete:
        painter.drawLine(QPointF(1.3, 1.3), QPointF(7.7, 7.7));
        painter.drawLine(QPointF(7.7, 1.3), QPointF(1.3, 7.7));
        break;
    }
}

} // namespace

bool LoadCaptionFont(QString& error)
{
    const int id = QFontDatabase::addApplicationFont(kCaptionFontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        error = QString("cannot load the caption font %1; install the package fonts-dejavu-core")
                    .arg(kCaptionFontFile);
        return false;
    }
    CaptionFamily() = families.front();
    return true;
}

QImage DrawEditorButton(EditorCommand command, EditorLook look, int scale)
{
    QImage image(64 * scale, 31 * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleTo(painter, scale);
    DrawFace(painter, look, QRectF(0.5, 0.5, 63, 30));

    QFont font(CaptionFamily());
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    const QString caption = Caption(command);
    const int textWidth = painter.fontMetrics().horizontalAdvance(caption);
    const int groupWidth = 9 + 4 + textWidth;
    const int nudge = look == EditorLook::Pressed ? 1 : 0; // the content sinks with the face
    const int left = (64 - groupWidth) / 2 + nudge;        // whole pixels, so the glyph stays sharp
    const bool greyed = look == EditorLook::Greyed;

    painter.save();
    painter.translate(left, 11 + nudge);
    DrawGlyph(painter, command, greyed ? QColor(0xb0, 0xb6, 0xbe) : GlyphColour(command));
    painter.restore();
    painter.setPen(greyed ? QColor(0xa4, 0xab, 0xb4) : QColor(0x22, 0x2d, 0x3a));
    painter.drawText(QPointF(left + 13, 19.5 + nudge), caption);
    return image;
}

} // namespace mastline::art
