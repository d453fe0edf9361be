// IconDib.h: the device-independent bitmaps inside icon files: header checks and decoding.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <optional>

namespace mastline {

// What an icon bitmap's header says, once it has been checked against the bytes that follow it.
struct DibHeader {
    int Width {0};
    int Height {0}; // of the image: half the header's height, which also counts the AND mask
    int BitsPerPixel {0};
};

// The header of an icon bitmap (a BITMAPINFOHEADER without a file header, followed by the palette, the
// colour rows and the AND mask, all bottom-up). None unless it is an uncompressed 1, 4, 8, 24 or 32 bit
// image of 1 to kMaxIconImageSide pixels a side and every byte its pixels need is present; a 32-bit image
// may omit its mask.
std::optional<DibHeader> ReadDibHeader(QByteArrayView data);

// The image in ARGB32: a 32-bit image's own alpha, or where that is all zero (old icons), the AND mask.
// A null image when ReadDibHeader refuses the data.
QImage DecodeDib(QByteArrayView data);

} // namespace mastline
