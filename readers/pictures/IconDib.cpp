// IconDib.cpp: decodes icon bitmaps ourselves, so that every size and offset is checked before it is used.
#include "readers/pictures/IconDib.h"

#include "readers/pictures/PictureLimits.h"

#include <cstdint>

namespace mastline {

namespace {

// Decodes a small uncompressed bitmap from raw little-endian bytes into an ARGB32 image.
// ReadLayout does the checking: it turns the header into the offsets of palette, colour rows and
// mask, and refuses data too short for them. ReadDibHeader gives out only the header part of that
// result, while DecodeDib uses all of it, filling the image through PixelAt and then letting
// ApplyMask set the transparency where the pixels carry none. The pixel helpers do not check row
// offsets again, so they must be given a Layout that ReadLayout made from the same bytes.
constexpr qsizetype kInfoHeaderBytes = 40;
constexpr qsizetype kLargestInfoHeaderBytes = 124; // BITMAPV5HEADER

std::uint32_t Read32(QByteArrayView data, qsizetype at)
{
    const auto byte = [&](qsizetype i) {
        // The cast to unsigned char comes first, since a plain char may be signed and a byte such
        // as 0xFF would then spread ones over the higher bits.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::uint16_t Read16(QByteArrayView data, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      static_cast<unsigned char>(data[at + 1]) << 8);
}

// Bytes in one row of `width` pixels at `bits` per pixel, padded to 32 bits.
qsizetype Stride(int width, int bits)
{
    // Rounds up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, so 4 units or 16 bytes,
    // of which the last is padding.
    return ((static_cast<qsizetype>(width) * bits + 31) / 32) * 4;
}

struct Layout {
    DibHeader Header;
    qsizetype PaletteAt, PaletteCount, PixelsAt, MaskAt;
    bool HasMask;
};

std::optional<Layout> ReadLayout(QByteArrayView data)
{
    // This makes the fixed field reads below safe to do before the header's own length is known;
    // the last of them ends at byte 36.
    if (data.size() < kInfoHeaderBytes)
        return std::nullopt;
    const std::uint32_t headerBytes = Read32(data, 0);
    const auto width = static_cast<std::int32_t>(Read32(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(Read32(data, 8));
    const int bits = Read16(data, 14);
    const std::uint32_t compression = Read32(data, 16);
    const std::uint32_t coloursUsed = Read32(data, 32);
    if (headerBytes < kInfoHeaderBytes || headerBytes > kLargestInfoHeaderBytes || headerBytes > data.size())
        return std::nullopt;
    const int height = doubleHeight / 2; // top-down (negative) heights do not occur in icons
    // The sides are signed, so a stored 0xFFFFFFFF is -1 and refused here. Limiting them first
    // also bounds the size sums that follow.
    if (width < 1 || width > kMaxIconImageSide || height < 1 || height > kMaxIconImageSide)
        return std::nullopt;
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) || compression != 0)
        return std::nullopt;
    const qsizetype paletteLimit = bits <= 8 ? qsizetype(1) << bits : 0;
    // A colour count of 0 means a full palette: 16 entries at 4 bits. A count of 10 is taken as it
    // is, 17 is refused, and at 24 or 32 bits the field is ignored.
    const qsizetype paletteCount = bits <= 8 && coloursUsed != 0 ? qsizetype(coloursUsed) : paletteLimit;
    if (paletteCount > paletteLimit)
        return std::nullopt;
    Layout layout {{width, height, bits}, headerBytes, paletteCount, 0, 0, true};
    // For 16 by 16 pixels at 4 bits with a 40-byte header and full palette, the pixels start at 40
    // + 64 = 104, the mask at 104 + 8 * 16 = 232, and the end is 232 + 4 * 16 = 296.
    layout.PixelsAt = layout.PaletteAt + 4 * paletteCount;
    layout.MaskAt = layout.PixelsAt + Stride(width, bits) * height;
    const qsizetype end = layout.MaskAt + Stride(width, 1) * height;
    layout.HasMask = end <= data.size();
    // A mask that is cut short counts as no mask, which only 32-bit images may lack; their colour
    // rows must still be complete.
    if (!layout.HasMask && (bits != 32 || layout.MaskAt > data.size()))
        return std::nullopt;
    return layout;
}

QRgb PaletteColour(QByteArrayView data, const Layout& layout, std::uint32_t index)
{
    if (index >= layout.PaletteCount)
        return qRgb(0, 0, 0); // an index past a short palette: black, as the system shows it
    // An entry is blue, green, red and a fourth byte that is not used; the colour is made opaque.
    const qsizetype at = layout.PaletteAt + 4 * qsizetype(index);
    return qRgb(static_cast<unsigned char>(data[at + 2]), static_cast<unsigned char>(data[at + 1]),
                static_cast<unsigned char>(data[at]));
}

QRgb PixelAt(QByteArrayView data, const Layout& layout, qsizetype rowAt, int x)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[rowAt + i]); };
    switch (layout.Header.BitsPerPixel) {
    case 1:
        // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 5.
        return PaletteColour(data, layout, (byte(x / 8) >> (7 - x % 8)) & 1);
    case 4:
        // Even pixels are in the high half of a byte, odd ones in the low half.
        return PaletteColour(data, layout, (byte(x / 2) >> (x % 2 ? 0 : 4)) & 0xf);
    case 8:
        return PaletteColour(data, layout, byte(x));
    case 24:
        return qRgb(byte(3 * qsizetype {x} + 2), byte(3 * qsizetype {x} + 1), byte(3 * qsizetype {x}));
    default:
        return qRgba(byte(4 * qsizetype {x} + 2), byte(4 * qsizetype {x} + 1), byte(4 * qsizetype {x}),
                     byte(4 * qsizetype {x} + 3));
    }
}

// One pixel with any alpha above 0 is enough for the image's own alpha to be kept.
bool HasAlpha(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

// Opaque where the AND mask bit is 0, transparent where it is 1 (or opaque everywhere without a mask).
void ApplyMask(QImage& image, QByteArrayView data, const Layout& layout)
{
    const qsizetype stride = Stride(layout.Header.Width, 1);
    for (int y = 0; y < image.height(); ++y) {
        const qsizetype rowAt = layout.MaskAt + stride * (image.height() - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // HasMask is tested first because without a mask the row offset may lie past the end
            // of the data.
            const bool transparent =
                layout.HasMask && (static_cast<unsigned char>(data[rowAt + x / 8]) >> (7 - x % 8)) & 1;
            // A transparent pixel loses its colour too. The others get full alpha, without which a
            // 32-bit image of zero alpha would stay invisible.
            line[x] = transparent ? 0 : line[x] | 0xff000000u;
        }
    }
}

} // namespace

std::optional<DibHeader> ReadDibHeader(QByteArrayView data)
{
    const auto layout = ReadLayout(data);
    return layout ? std::optional(layout->Header) : std::nullopt;
}

QImage DecodeDib(QByteArrayView data)
{
    const auto layout = ReadLayout(data);
    if (!layout)
        return {};
    QImage image(layout->Header.Width, layout->Header.Height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const qsizetype stride = Stride(layout->Header.Width, layout->Header.BitsPerPixel);
    for (int y = 0; y < image.height(); ++y) {
        // With 16 rows of 8 bytes, the top image row is read from PixelsAt + 120, the last row
        // stored.
        const qsizetype rowAt = layout->PixelsAt + stride * (image.height() - 1 - y); // rows run bottom-up
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = PixelAt(data, *layout, rowAt, x);
    }
    // A 32-bit image with an alpha channel carries its own transparency, and the desktop ignores its
    // mask; one whose alpha is all zero is an old icon that relies on the mask.
    if (layout->Header.BitsPerPixel != 32 || !HasAlpha(image))
        ApplyMask(image, data, *layout);
    return image;
}

} // namespace mastline
