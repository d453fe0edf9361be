// Emblems.cpp: vector drawings of the logos, the recycler bins and the window icons.
#include "art/tool/Emblems.h"

#include "art/tool/ArtPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace mastline::art {

namespace {

// The badge's rim: white on the flat face, chrome on steel, gold on marble.
QBrush RimBrush(Texture texture, const QRectF& bounds)
{
    // The gradient runs corner to corner across `bounds`, so callers pass the box of the badge
    // itself, in the coordinates they paint in.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
    switch (texture) {
    case Texture::Flat:
        return QBrush(QColor(0xfb, 0xfc, 0xfd));
    case Texture::Metal:
        gradient.setColorAt(0.0, QColor(0xfa, 0xfb, 0xfc));
        // Dark and bright stops only a tenth apart make a hard glint across the middle of the rim.
        gradient.setColorAt(0.45, QColor(0x9a, 0xa2, 0xab));
        gradient.setColorAt(0.55, QColor(0xd9, 0xde, 0xe3));
        gradient.setColorAt(1.0, QColor(0x6c, 0x74, 0x7d));
        break;
    case Texture::Marble:
        gradient.setColorAt(0.0, QColor(0xf7, 0xe0, 0x93));
        gradient.setColorAt(0.5, QColor(0xc6, 0x96, 0x3c));
        gradient.setColorAt(1.0, QColor(0x8a, 0x62, 0x1f));
        break;
    }
    return QBrush(gradient);
}

// Paints three faint copies, enlarged by 9, 6 and 3 percent about the shape's centre. Where all
// three overlap, their alphas of 22 add up to about 24 percent black, and the edge fades outwards
// in steps.
void DrawSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.translate(offset);
    for (int spread = 3; spread >= 1; --spread) {
        painter.setBrush(QColor(0, 0, 0, 22));
        // QTransform applies the last call first: the centre moves to the origin, the shape is
        // scaled, then it moves back. Without the two shifts the copies would drift away from the
        // shape.
        painter.drawPath(
            QTransform()
                .translate(shape.boundingRect().center().x(), shape.boundingRect().center().y())
                .scale(1 + spread * 0.03, 1 + spread * 0.03)
                .translate(-shape.boundingRect().center().x(), -shape.boundingRect().center().y())
                .map(shape));
    }
    painter.restore();
}

// A badge shape filled with a lit gradient, its rim drawn over the edge.
void DrawBadge(QPainter& painter, const QPainterPath& shape, QColor light, QColor dark, const QBrush& rim,
               double rimWidth)
{
    const QRectF bounds = shape.boundingRect();
    // The shadow goes first so that the fill covers all but its offset edge.
    DrawSoftShadow(painter, shape, QPointF(0.8, 1.6));
    // The light sits up and to the left of the middle. For the logo's circle of radius 24 at (32,
    // 32) it is centred on (23.36, 21.44) with a radius of 36.
    QRadialGradient fill(bounds.center() - QPointF(bounds.width() * 0.18, bounds.height() * 0.22),
                         bounds.width() * 0.75);
    fill.setColorAt(0.0, light);
    fill.setColorAt(1.0, dark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the edge, so half of rimWidth lies outside the shape: a radius of 24 with
    // a rim of 2.4 reaches 25.2.
    painter.setPen(QPen(rim, rimWidth));
    painter.drawPath(shape);
}

QPainterPath Circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Diamond(QPointF centre, double half)
{
    // Rounded corners: each corner is a quadratic curve through the sharp point.
    const double cut = half * 0.22;
    const QPointF top = centre + QPointF(0, -half), right = centre + QPointF(half, 0);
    const QPointF bottom = centre + QPointF(0, half), left = centre + QPointF(-half, 0);
    // Gives the point `cut` away from a corner along an edge. An edge is half * 1.414 long, so for
    // a half of 26 the fraction 0.22 / 1.414 of its 36.8 units is 5.72, the cut.
    const auto towards = [cut, half](QPointF from, QPointF to) {
        return from + (to - from) * (cut / half / 1.414);
    };
    QPainterPath path(towards(top, left));
    // The sharp corner is the control point, so the curve bends towards it without touching it;
    // for a half of 26 the rounded top ends about 2 units short.
    path.quadTo(top, towards(top, right));
    path.lineTo(towards(right, top));
    path.quadTo(right, towards(right, bottom));
    path.lineTo(towards(bottom, right));
    path.quadTo(bottom, towards(bottom, left));
    path.lineTo(towards(left, bottom));
    path.quadTo(left, towards(left, top));
    path.closeSubpath();
    return path;
}

QPolygonF Polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

enum class Detail { Full, Small };

// The mast emblem in units of a badge of radius 24 centred on the origin.
void DrawMast(QPainter& painter, Detail detail)
{
    // Later shapes cover earlier ones: the mast line comes after the pennant, sails and hull so
    // that it runs unbroken past them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xb2, 0x3f)); // the pennant
    painter.drawPolygon(Polygon({{0, -17}, {10, -14.5}, {0, -12}}));
    painter.setBrush(Qt::white);
    painter.drawPolygon(Polygon({{1.2, -10}, {1.2, 6}, {13, 6}}));
    if (detail == Detail::Full) {
        painter.setBrush(QColor(0xcf, 0xe3, 0xff));
        painter.drawPolygon(Polygon({{-3.2, -7}, {-3.2, 6}, {-13, 6}}));
    }
    painter.setBrush(Qt::white);
    painter.drawPolygon(Polygon({{-14, 8}, {14, 8}, {10, 13}, {-10, 13}}));
    // The small version needs the thicker mast: a 16-pixel icon scales by 7.5 / 24, which turns
    // 3.0 into 0.94 pixels, where 2.2 would give only 0.69.
    painter.setPen(QPen(Qt::white, detail == Detail::Full ? 2.2 : 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(-1, -17.5), QPointF(-1, 8));
    if (detail == Detail::Full) {
        // Four curves, each 6.5 wide, run from -13 to 13. The control points alternate between 15
        // and 19, and a quadratic curve goes halfway to its control point, so the wave swings
        // between 16 and 18.
        QPainterPath sea(QPointF(-13, 17));
        for (int hump = 0; hump < 4; ++hump)
            sea.quadTo(QPointF(-13 + hump * 6.5 + 3.25, hump % 2 ? 19 : 15),
                       QPointF(-13 + (hump + 1) * 6.5, 17));
        painter.setPen(QPen(QColor(0x9c, 0xc8, 0xff), 2.0, Qt::SolidLine, Qt::RoundCap));
        // Without this the white brush of the hull would fill the wave.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(sea);
    }
}

// The compass star in units of a diamond of half-diagonal 25 centred on the origin.
void DrawCompassStar(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    // The short diagonal points go first so that the long ones drawn next overlap their bases.
    // Each point is two triangles in different tints, which makes it look folded along its middle.
    for (int quarter = 0; quarter < 4; ++quarter) {
        // rotate() adds to the current transform, so each turn starts again from the saved one.
        painter.save();
        painter.rotate(90.0 * quarter + 45.0);
        painter.setBrush(QColor(0xff, 0xdc, 0xb0));
        painter.drawPolygon(Polygon({{0, -9}, {2.6, -2.6}, {0, 0}}));
        painter.setBrush(QColor(0xf4, 0xb8, 0x78));
        painter.drawPolygon(Polygon({{0, -9}, {-2.6, -2.6}, {0, 0}}));
        painter.restore();
    }
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.save();
        painter.rotate(90.0 * quarter);
        painter.setBrush(Qt::white);
        painter.drawPolygon(Polygon({{0, -17}, {4, -4}, {0, 0}}));
        painter.setBrush(QColor(0xff, 0xe9, 0xd2));
        painter.drawPolygon(Polygon({{0, -17}, {-4, -4}, {0, 0}}));
        painter.restore();
    }
    // The hub covers the spot where all the points meet.
    painter.setBrush(QColor(0xc0, 0x55, 0x1a));
    painter.drawEllipse(QPointF(0, 0), 2.3, 2.3);
}

// Only switches antialiasing on, for a painter already active on its device. Returning the painter
// lets the call stand as an argument of ScaleTo.
QPainter& Begin(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    return painter;
}

void DrawLogoBadge(QPainter& painter, QPointF centre, double radius, const QBrush& rim, Detail detail)
{
    DrawBadge(painter, Circle(centre, radius), QColor(0x4a, 0x8c, 0xe0), QColor(0x12, 0x36, 0x66), rim,
              radius / 10);
    // The badge above is placed in the caller's coordinates; only the mast needs its own, since
    // DrawMast is laid out for a radius of 24.
    painter.save();
    painter.translate(centre);
    painter.scale(radius / 24, radius / 24);
    DrawMast(painter, detail);
    painter.restore();
}

// Light and Dark shade the round surfaces through Cylinder; Rib also colours the outlines and the
// lid's handle.
struct BinColours {
    QColor Light, Dark, Rib;
};

BinColours BinColoursFor(Texture texture)
{
    switch (texture) {
    case Texture::Metal:
        return {QColor(0xf2, 0xf4, 0xf6), QColor(0x7d, 0x85, 0x8e), QColor(0x6a, 0x72, 0x7b)};
    case Texture::Marble:
        return {QColor(0xd9, 0xae, 0x62), QColor(0x7a, 0x52, 0x20), QColor(0x62, 0x40, 0x16)};
    case Texture::Flat:
        break;
    }
    return {QColor(0x8d, 0x9f, 0xb3), QColor(0x4a, 0x5a, 0x6d), QColor(0x3c, 0x4a, 0x5a)};
}

// Shades a part as if round, with the highlight 35 percent across. Pass the part's own edges: the
// body from 19.5 to 44.5 is brightest at 28.25.
QBrush Cylinder(const BinColours& colours, double left, double right)
{
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0.0, colours.Dark);
    gradient.setColorAt(0.35, colours.Light);
    gradient.setColorAt(1.0, colours.Dark);
    return QBrush(gradient);
}

void DrawBinBody(QPainter& painter, const BinColours& colours)
{
    QPainterPath shadow;
    shadow.addEllipse(QPointF(32.5, 53), 15, 2.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawPath(shadow);

    // The body narrows from 25 units at the top to 20 where the lower corners begin.
    QPainterPath body(QPointF(19.5, 23));
    body.lineTo(44.5, 23);
    body.lineTo(42, 50);
    body.quadTo(41.7, 52.5, 39, 52.5);
    body.lineTo(25, 52.5);
    body.quadTo(22.3, 52.5, 22, 50);
    body.closeSubpath();
    painter.setBrush(Cylinder(colours, 19.5, 44.5));
    painter.setPen(QPen(colours.Rib, 0.8));
    painter.drawPath(body);

    painter.setPen(QPen(colours.Rib, 1.5, Qt::SolidLine, Qt::RoundCap));
    // The ribs follow that taper: the factor 0.8 is 20 / 25, so the rib starting at 25.5 ends at
    // 26.8 and the middle one stays upright.
    for (double top : {25.5, 32.0, 38.5})
        painter.drawLine(QPointF(top, 27), QPointF(32 + (top - 32) * 0.8, 49));
    // The rim goes last so that it hides the body's top edge and overhangs it on both sides.
    painter.setBrush(Cylinder(colours, 18, 46));
    painter.setPen(QPen(colours.Rib, 0.8));
    painter.drawRoundedRect(QRectF(18, 20.5, 28, 3.5), 1.5, 1.5);
}

// Sets its own pens and brushes, so it draws the same lid straight after the body or after the
// paper.
void DrawBinLid(QPainter& painter, const BinColours& colours)
{
    painter.setBrush(Cylinder(colours, 16, 48));
    painter.setPen(QPen(colours.Rib, 0.8));
    painter.drawRoundedRect(QRectF(16, 15, 32, 4.5), 2, 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.Rib, 2.0, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The box is
    // centred on y 15, the lid's top edge, so this upper half stands on the lid as its handle.
    painter.drawArc(QRectF(26.5, 10.5, 11, 9), 0, 180 * 16);
}

void DrawPaper(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x9a, 0xa0, 0xa8), 0.8));
    painter.setBrush(QColor(0xfb, 0xfb, 0xf8));
    // The tilt applies only to the sheet and its lines; the crumpled pieces below use the bin's
    // coordinates again.
    painter.save();
    painter.translate(30, 15);
    painter.rotate(-14);
    painter.drawRect(QRectF(-6, -6, 11, 14));
    painter.setPen(QPen(QColor(0xb8, 0xc4, 0xd2), 0.8));
    for (double line : {-3.0, -0.5, 2.0})
        painter.drawLine(QPointF(-4, line), QPointF(3, line));
    painter.restore();
    painter.setPen(QPen(QColor(0x9a, 0xa0, 0xa8), 0.8));
    painter.setBrush(QColor(0xf1, 0xee, 0xe4));
    painter.drawEllipse(QPointF(38.5, 18), 5, 4.2);
    painter.drawArc(QRectF(35.5, 15.5, 5, 4), 30 * 16, 200 * 16);
    painter.setBrush(QColor(0xe4, 0xee, 0xf8));
    painter.drawEllipse(QPointF(24.5, 19), 4.2, 3.4);
}

} // namespace

QImage DrawLogo(Texture texture, int scale)
{
    QImage image = DrawFace(texture, 0, scale);
    QPainter painter(&image);
    ScaleTo(Begin(painter), scale);
    // The box is the centre 32 plus and minus the radius 24; keep the two in step so that the
    // rim's gradient spans the badge.
    DrawLogoBadge(painter, QPointF(32, 32), 24, RimBrush(texture, QRectF(8, 8, 48, 48)), Detail::Full);
    return image;
}

QImage DrawAlternativeLogo(Texture texture, int scale)
{
    QImage image = DrawFace(texture, 0, scale);
    QPainter painter(&image);
    ScaleTo(Begin(painter), scale);
    DrawBadge(painter, Diamond(QPointF(32, 32), 26), QColor(0xf9, 0xb2, 0x4e), QColor(0xb8, 0x48, 0x14),
              RimBrush(texture, QRectF(6, 6, 52, 52)), 2.4);
    painter.translate(32, 32);
    DrawCompassStar(painter);
    return image;
}

QImage DrawRecycler(Texture texture, BinFill fill, int scale)
{
    QImage image = DrawFace(texture, 3, scale);
    QPainter painter(&image);
    ScaleTo(Begin(painter), scale);
    const BinColours colours = BinColoursFor(texture);
    DrawBinBody(painter, colours);
    if (fill == BinFill::Empty) {
        DrawBinLid(painter, colours);
        return image;
    }
    // Comes after the body, so the lower edges of the paper overlap the bin's rim.
    DrawPaper(painter);
    // Read these from the bottom up: the lid is shifted by (2, -3), then turned about (47, 19).
    // With y pointing down a positive angle turns clockwise, which lifts the left end; the corner
    // at (16, 15) lands near (23.4, 0.8), just inside the picture.
    painter.translate(47, 19);
    painter.rotate(24); // the lid tipped back on its hinge at the right
    painter.translate(-47, -19);
    painter.translate(2, -3);
    DrawBinLid(painter, colours);
    return image;
}

namespace {

QImage TransparentSquare(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Draws in the painter's own units from the origin and leaves its pen, brush and antialiasing
// changed; a caller that paints on should save and restore.
void PaintBarIcon(QPainter& painter, int side)
{
    Begin(painter);
    // The rim and the shadow need a margin that grows with the icon (1.5 pixels at 48).
    const double radius = side / 2.0 - (side >= 32 ? side / 32.0 : 0.5);
    // Half of the rim lies outside the radius and must fit the margin: at 48 the radius is 22.5
    // and the rim reaches 23.63 of 24; at 16 it is 7.5 and reaches 7.88 of 8.
    DrawLogoBadge(painter, QPointF(side / 2.0, side / 2.0), radius, QBrush(QColor(0xfb, 0xfc, 0xfd)),
                  side >= 32 ? Detail::Full : Detail::Small);
}

QImage DrawBarIcon(int side)
{
    QImage image = TransparentSquare(side);
    QPainter painter(&image);
    PaintBarIcon(painter, side);
    return image;
}

QImage DrawDialogIcon(int side)
{
    QImage image = DrawBarIcon(side);
    QPainter painter(&image);
    Begin(painter);
    // The cog is laid out on a 48-unit grid. The badge is already in the image at its final size,
    // so this scale does not touch it.
    painter.scale(side / 48.0, side / 48.0);
    // A cog at the foot of the badge: the settings of the bar.
    QPainterPath cog;
    const QPointF centre(35, 35);
    // A point on a circle about the cog's centre; with y pointing down, growing angles run
    // clockwise.
    const auto at = [&centre](double degrees, double radius) {
        const double angle = degrees * std::numbers::pi / 180;
        return centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    };
    // A tooth spans 30 of its 45 degrees, from its foot at -15 to the one at +15, narrowing to 18
    // at the tip. The next tooth's first lineTo bridges the 15 degrees between them.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double middle = tooth * 45.0;
        // The first point must be a moveTo, or the outline would start with a line from the
        // origin.
        tooth == 0 ? cog.moveTo(at(middle - 15, 9.5)) : cog.lineTo(at(middle - 15, 9.5));
        cog.lineTo(at(middle - 9, 12.5));
        cog.lineTo(at(middle + 9, 12.5));
        cog.lineTo(at(middle + 15, 9.5));
    }
    cog.closeSubpath();
    // A second closed outline inside the first: the path's default odd-even fill leaves it open,
    // so the badge shows through the hub.
    cog.addEllipse(centre, 4, 4);
    painter.setPen(QPen(QColor(0x3b, 0x42, 0x4b), 1.4));
    QLinearGradient steel(QPointF(24, 24), QPointF(46, 46));
    steel.setColorAt(0, QColor(0xf0, 0xf2, 0xf5));
    steel.setColorAt(1, QColor(0x8c, 0x95, 0x9f));
    painter.setBrush(steel);
    painter.drawPath(cog);
    return image;
}

// Leaves the painter scaled to the 48-unit grid, so a caller that paints on should save it first.
void PaintConverterIcon(QPainter& painter, int side)
{
    Begin(painter);
    painter.scale(side / 48.0, side / 48.0);
    // A settings sheet with its corner folded, and the turning arrow of a conversion.
    QPainterPath sheet(QPointF(9, 3));
    sheet.lineTo(30, 3);
    sheet.lineTo(40, 13);
    sheet.lineTo(40, 45);
    sheet.lineTo(9, 45);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x5e, 0x68, 0x74), 1.5));
    painter.setBrush(QColor(0xfb, 0xfb, 0xf7));
    painter.drawPath(sheet);
    painter.setBrush(QColor(0xd8, 0xdd, 0xe3));
    // Fills part of the cut corner's inner side, its slanted edge lying on the cut from (30, 3) to
    // (40, 13), as the folded flap.
    painter.drawPolygon(Polygon({{30, 3}, {30, 13}, {40, 13}}));
    painter.setPen(QPen(QColor(0xa9, 0xb4, 0xc1), 2));
    for (double line : {12.0, 17.0})
        painter.drawLine(QPointF(14, line), QPointF(26, line));
    painter.setPen(QPen(QColor(0x23, 0x8b, 0x5a), 4.2, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Runs anticlockwise from 100 degrees through 270, leaving the upper right open from 10 to 100
    // degrees.
    painter.drawArc(QRectF(14, 20, 22, 22), 100 * 16, 270 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x23, 0x8b, 0x5a));
    // The head sits on the arc's start near (23, 20) and points right into the gap, so the arrow
    // reads as turning clockwise.
    painter.drawPolygon(Polygon({{21.5, 14.5}, {29.5, 21}, {21.5, 27.5}}));
}

QImage DrawConverterIcon(int side)
{
    QImage image = TransparentSquare(side);
    QPainter painter(&image);
    PaintConverterIcon(painter, side);
    return image;
}

} // namespace mastline::art
