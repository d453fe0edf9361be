// Textures.cpp: procedural button faces: a clean flat face, brushed steel and veined marble.
#include "art/tool/Textures.h"

#include "art/tool/ArtPalette.h"
#include "art/tool/Noise.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mastline::art {

namespace {

QColor Shade(const QColor& colour, double amount) // amount -1 (black) .. +1 (white)
{
    const auto mix = [amount](int channel) {
        const double target = amount > 0 ? 255.0 : 0.0;
        return static_cast<int>(std::lround(channel + (target - channel) * std::abs(amount)));
    };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// Light from the top left: a raised edge `depth` logical pixels deep, strongest at the rim.
void DrawBevel(QImage& face, double strength, int logicalDepth, int scale)
{
    const int depth = logicalDepth * scale;
    const int last = face.width() - 1;
    for (int ring = 0; ring < depth; ++ring) {
        const double fade = strength * (depth - ring) / depth;
        for (int i = ring; i <= last - ring; ++i) {
            face.setPixelColor(i, ring, Shade(face.pixelColor(i, ring), fade));
            face.setPixelColor(ring, i, Shade(face.pixelColor(ring, i), fade));
            face.setPixelColor(i, last - ring, Shade(face.pixelColor(i, last - ring), -fade));
            face.setPixelColor(last - ring, i, Shade(face.pixelColor(last - ring, i), -fade));
        }
    }
}

// Where device pixel `pixel` samples the design: its centre, in logical pixels (the pixel itself at 1).
double Sample(int pixel, int scale)
{
    return (pixel + 0.5) / scale - 0.5;
}

QImage BlankFace(int scale)
{
    return QImage(kButtonSide * scale, kButtonSide * scale, QImage::Format_ARGB32);
}

QImage FlatFace(int scale)
{
    QImage face = BlankFace(scale);
    // A clean solid face with the faintest fall-off, so that it does not read as plastic.
    for (int y = 0; y < face.height(); ++y) {
        const QColor colour = Shade(QColor(0xd4, 0xdb, 0xe3), 0.10 - 0.18 * Sample(y, scale) / kButtonSide);
        for (int x = 0; x < face.width(); ++x)
            face.setPixelColor(x, y, colour);
    }
    DrawBevel(face, 0.55, 2, scale);
    return face;
}

QImage MetalFace(int scale)
{
    QImage face = BlankFace(scale);
    for (int row = 0; row < face.height(); ++row) {
        for (int column = 0; column < face.width(); ++column) {
            // The grain is sampled at every device pixel, so twice the pixels show a finer brushing.
            const double x = Sample(column, scale), y = Sample(row, scale);
            // Brushing: noise stretched far along x, two grains.
            const double coarse = ValueNoise(x / 24.0, y * 0.9, 7) - 0.5;
            const double fine = ValueNoise(x / 6.0, y * 2.3, 11) - 0.5;
            // A soft highlight band falling from the top left, as on a lit steel plate.
            const double band = std::exp(-std::pow((x * 0.55 + y - 20.0) / 16.0, 2));
            const double level = 0.70 - 0.16 * y / kButtonSide + 0.07 * coarse + 0.05 * fine + 0.16 * band;
            const int grey = std::clamp(static_cast<int>(std::lround(255 * level)), 0, 255);
            face.setPixelColor(column, row, QColor(grey, std::min(255, grey + 3), std::min(255, grey + 8)));
        }
    }
    DrawBevel(face, 0.70, 3, scale);
    return face;
}

QImage MarbleFace(int place, int scale)
{
    QImage face = BlankFace(scale);
    const QColor stone(0xec, 0xe9, 0xe2);
    const QColor vein(0x72, 0x75, 0x7e);
    for (int row = 0; row < face.height(); ++row) {
        for (int column = 0; column < face.width(); ++column) {
            const double x = Sample(column, scale);
            const double gy =
                Sample(row, scale) + place * kButtonSide; // column coordinates: veins continue across faces
            // Veins are the ridges of a sine band bent by turbulence: broad soft drifts, and a few sharp
            // dark threads that follow them.
            const double turbulence = FractalNoise(x / 40.0, gy / 40.0, 23, 3);
            const double band = std::sin((x * 0.8 + gy * 0.45) * 0.06 + 5.0 * turbulence);
            const double drift = std::pow(1.0 - std::abs(band), 3.0);
            const double thread = std::pow(1.0 - std::abs(band), 40.0);
            const double secondary =
                std::pow(1.0 - std::abs(std::sin((x * 0.3 - gy * 0.6) * 0.05 +
                                                 5.0 * FractalNoise(x / 26.0, gy / 26.0, 41, 3))),
                         70.0);
            const double cloud = FractalNoise(x / 18.0, gy / 18.0, 59, 4) - 0.5;
            const double darkness = std::clamp(0.38 * drift + 0.45 * thread + 0.22 * secondary, 0.0, 1.0);
            QColor colour = Shade(stone, 0.14 * cloud);
            colour = QColor::fromRgbF(
                static_cast<float>(colour.redF() + (vein.redF() - colour.redF()) * darkness),
                static_cast<float>(colour.greenF() + (vein.greenF() - colour.greenF()) * darkness),
                static_cast<float>(colour.blueF() + (vein.blueF() - colour.blueF()) * darkness));
            face.setPixelColor(column, row, colour);
        }
    }
    DrawBevel(face, 0.50, 2, scale);
    return face;
}

} // namespace

void ScaleTo(QPainter& painter, int scale)
{
    // Left alone at 1, so that the pictures at their own size come out as they always have.
    if (scale != 1)
        painter.scale(scale, scale);
}

QImage DrawFace(Texture texture, int row, int scale)
{
    switch (texture) {
    case Texture::Metal:
        return MetalFace(scale);
    case Texture::Marble:
        return MarbleFace(row, scale);
    case Texture::Flat:
        break;
    }
    return FlatFace(scale);
}

QImage DrawPressedFace(int scale)
{
    QImage face = BlankFace(scale);
    QPainter painter(&face);
    ScaleTo(painter, scale);
    QRadialGradient glow(QPointF(32, 34), 46);
    glow.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    glow.setColorAt(0.55, QColor(0xea, 0xf4, 0xff));
    glow.setColorAt(1.0, QColor(0xb9, 0xd8, 0xf7));
    painter.fillRect(QRect(0, 0, kButtonSide, kButtonSide), glow);
    painter.end();
    DrawBevel(face, -0.45, 2, scale); // light from inside: the face sits below its rim
    return face;
}

} // namespace mastline::art
