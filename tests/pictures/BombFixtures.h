// BombFixtures.h: hostile picture files made in memory: small on disk, ruinous to a decoder without bounds.
#pragma once

#include <QByteArray>
#include <QImage>

namespace mastline::testing {

// A PNG of the image (8-bit RGBA, not interlaced) whose one zlib stream goes on, after the image's rows,
// with `extraMebibytes` MiB of zeros: its header is honest, its data inflates far beyond. About 1 KiB a
// MiB on disk.
QByteArray PngBomb(const QImage& image, int extraMebibytes);

// A PNG of the image (as PngBomb, without the extra data) carrying one text chunk of `textBytes` bytes
// before its image data.
QByteArray PngWithText(const QImage& image, int textBytes);

// An SVG of `count` small squares.
QByteArray SvgOfSquares(int count);
// An SVG whose shape is used `fanOut` times at each of `levels` levels: fanOut^levels shapes when drawn.
QByteArray SvgOfNestedUses(int fanOut, int levels);

} // namespace mastline::testing
