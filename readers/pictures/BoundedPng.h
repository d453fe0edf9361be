// BoundedPng.h: rewrites a PNG so that decoding it cannot inflate more than its header's pixels need.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <optional>

namespace mastline {

// The pixels' bytes a PNG's header calls for: its rows (or the rows of its seven interlace passes), each
// with its filter byte. None for a header that no PNG may hold (a zero side, a depth its colour type does
// not take).
std::optional<qint64> PngImageDataBytes(QByteArrayView ihdr);

// The size a PNG's header states, read from the bytes alone (sides beyond 2^30 given as 2^30); none when
// the bytes do not begin with a PNG signature and header.
std::optional<QSize> PngHeaderSize(QByteArrayView png);

// A PNG holding only what its picture needs: the header, the palette and its transparency, and image data
// stored uncompressed. The image data is inflated only as far as the header's size calls for, so data that
// would inflate to gigabytes costs no more than a sound picture of that size, and text and other metadata
// never reach the decoder. None when the file is not a sound PNG as far as it is read: a bad signature, no
// header, a side over kMaxPictureSide, a chunk running past the end, or image data that breaks off, or is
// broken, before it holds what the header needs.
std::optional<QByteArray> BoundedPng(QByteArrayView png);

// The picture of a PNG, decoded by Qt from the PNG that BoundedPng makes, which is made piece by piece as
// Qt reads it and so never held whole: beside the file, decoding holds the image and a few rows. With a
// `scaled` size, Qt makes the picture at that size (for 8-bit colour without interlacing, row by row, never
// holding the whole image). A null image for a PNG over kMaxPictureSide on either side (refused before
// anything is inflated) or one that BoundedPng refuses.
QImage DecodeBoundedPng(QByteArrayView png, std::optional<QSize> scaled = std::nullopt);

// True when Qt makes a PNG of this header at a reduced size row by row, holding a row and the reduced
// picture only: 8 bits a sample, red, green and blue with or without alpha, not interlaced.
bool PngScalesByRows(QByteArrayView ihdr);

} // namespace mastline
