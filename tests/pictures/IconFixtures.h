// IconFixtures.h: builds small icon files and test images in memory, for the picture tests and fuzz seeds.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <vector>

namespace mastline::testing {

enum class IconEncoding { Dib1, Dib4, Dib8, Dib24, Dib32, Png };

struct IconEntryImage {
    QImage Image;
    IconEncoding Encoding;
};

// An icon file holding the images in the given order. Bitmaps carry an AND mask that is set where a
// pixel is fully transparent; palette encodings need at most 2, 16 or 256 opaque colours.
QByteArray BuildIcon(const std::vector<IconEntryImage>& images);
// One icon bitmap as it sits inside an icon file (header, palette, colour rows, AND mask).
QByteArray EncodeDib(const QImage& image, IconEncoding encoding);

// A square of one colour.
QImage SolidImage(int side, QColor colour);
// `colours` opaque colours in bands across and down, with a transparent 3 x 3 block at the top left
// corner, so that a flipped or mirrored decoding shows.
QImage PatternImage(int width, int height, int colours);

// A small PNG whose header (with a correct checksum) claims `width` x `height` pixels.
QByteArray PngClaiming(quint32 width, quint32 height);

// The bytes of an image written in a Qt format ("BMP", "PNG", "JPEG", "XPM").
QByteArray Encode(const QImage& image, const char* format);

} // namespace mastline::testing
