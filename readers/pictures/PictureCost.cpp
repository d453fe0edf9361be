// PictureCost.cpp: the peak of each decoding path, added up from the buffers that path holds at once.
#include "readers/pictures/PictureCost.h"

#include "readers/pictures/BoundedPng.h"
#include "readers/pictures/IconDirectory.h"
#include "readers/pictures/JpegFrame.h"
#include "readers/pictures/PictureFormat.h"
#include "readers/pictures/PictureLimits.h"
#include "readers/pictures/SvgCost.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace mastline {

namespace {

constexpr std::int64_t kArgbBytes = 4;
// A decoder's own state beside its buffers: libpng's and zlib's, libjpeg's tables, Qt's reader.
constexpr std::int64_t kDecoderStateBytes = std::int64_t {1024} * 1024;

std::int64_t ImageBytes(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel)
{
    return width * height * bytesPerPixel;
}

// The picture made at the shown size, and the copy of it that leaves the file's metadata behind.
std::int64_t ShownBytes(int side)
{
    return 2 * ImageBytes(side, side, kArgbBytes);
}

bool Oversized(QSize size)
{
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}

// The bytes a pixel of Qt's image of a PNG takes, with the copy that scaling it to the shown size makes
// where it cannot be made premultiplied in place: 16-bit samples give 8 bytes a pixel, grey and palette
// pictures one byte a pixel and a 4-byte copy, 8-bit colour 4 bytes a pixel, premultiplied in place.
std::int64_t PngPixelBytes(QByteArrayView ihdr, int side)
{
    const int depth = static_cast<unsigned char>(ihdr[8]);
    const int colourType = static_cast<unsigned char>(ihdr[9]);
    if (depth > 8)
        return side > 0 ? 2 * 8 : 8;
    if (colourType == 0 || colourType == 3)
        return side > 0 ? 1 + kArgbBytes : 1;
    return kArgbBytes;
}

// BoundedPng hands the rows on a piece at a time, so decoding holds Qt's image, or at the shown size for
// 8-bit colour, only the rows that are being scaled and the picture they make.
std::int64_t PngBytes(QByteArrayView png, int side)
{
    const std::optional<QSize> size = PngHeaderSize(png);
    if (!size || Oversized(*size))
        return 0; // refused before anything is inflated
    const QByteArrayView ihdr = png.sliced(16, 13);
    const std::optional<qint64> rows = PngImageDataBytes(ihdr);
    if (!rows)
        return 0;
    const std::int64_t row = *rows / size->height() + 1;
    if (side > 0 && PngScalesByRows(ihdr))
        return kDecoderStateBytes + 4 * row + ImageBytes(size->width(), 1, 8) + ShownBytes(side);
    std::int64_t image = ImageBytes(size->width(), size->height(), PngPixelBytes(ihdr, side));
    // An interlaced picture asked for at a size is made whole by Qt, then scaled into a copy.
    if (side > 0 && static_cast<unsigned char>(ihdr[12]) != 0)
        image += ImageBytes(size->width(), size->height(), 8);
    return kDecoderStateBytes + 2 * row + image;
}

// A bitmap image is decoded with its mask into an image of 4 bytes a pixel, then made premultiplied.
std::int64_t IconBytes(QByteArrayView bytes, int side)
{
    const IconDirectory directory = ReadIconDirectory(bytes);
    if (directory.Status != IconDirectoryStatus::Ok)
        return 0;
    const IconImageInfo& image = directory.Images[ChooseIconImage(directory.Images, side)];
    if (image.Format == IconImageFormat::Png) // made whole, then scaled
        return PngBytes(image.Data, 0) + ImageBytes(image.Width, image.Height, kArgbBytes);
    return 3 * ImageBytes(image.Width, image.Height, kArgbBytes);
}

// Text that a reader parses whole before it draws: an SVG document (told or, left to Qt, one that opens as
// markup) or an XPM.
bool IsParsedText(QByteArrayView bytes, const QByteArray& format)
{
    if (format == "svg" || format == "xpm")
        return true;
    if (!format.isEmpty())
        return false;
    const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 4096)).trimmed();
    return start.startsWith('<') || start.startsWith("\xef\xbb\xbf");
}

// A JPEG decoded at a reduced size is decoded at the eighth, quarter or half of its size that is nearest
// above the shown size, as Qt asks libjpeg to; a progressive or multi-scan one holds the coefficients of
// the whole picture however small it is made, 2 bytes a sample.
std::int64_t JpegBytes(QByteArrayView bytes, QSize size, int side)
{
    const std::optional<JpegFrame> frame = ReadJpegFrame(bytes);
    const int components = frame ? frame->Components : 4;
    const bool buffered = !frame || frame->Progressive || frame->MultiScan;
    int reduction = 1;
    if (side > 0) {
        const int fits = std::min(size.width() / side, size.height() / side);
        reduction = fits >= 8 ? 8 : fits >= 4 ? 4 : fits >= 2 ? 2 : 1;
    }
    const std::int64_t width = (size.width() + reduction - 1) / reduction;
    const std::int64_t height = (size.height() + reduction - 1) / reduction;
    const std::int64_t blocksAcross = (std::int64_t {size.width()} + 15) / 16 * 16,
                       blocksDown = (std::int64_t {size.height()} + 15) / 16 * 16;
    const std::int64_t coefficients =
        buffered ? ImageBytes(blocksAcross, blocksDown, std::int64_t {2} * components)
                 : ImageBytes(blocksAcross, 32, std::int64_t {2} * components);
    // The decoded picture, and Qt's scaling of it to the exact size.
    return kDecoderStateBytes + coefficients + 2 * ImageBytes(width, height, kArgbBytes);
}

// The bytes a pixel of the image Qt will make takes, with the 4-byte copy that scaling makes of any image
// it cannot make premultiplied in place; 8 and the copy when the reader does not say.
std::int64_t PixelBytes(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return kArgbBytes;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return 8;
    case QImage::Format_Invalid:
        return 8 + kArgbBytes;
    default:
        return std::max<std::int64_t>(1, QImage::toPixelFormat(format).bitsPerPixel() / 8) + kArgbBytes;
    }
}

// Any other format: the picture that is decoded, from the size its header states (for an SVG at the shown
// size, drawn there), with the converted copy where one is made; a text format's parse also holds
// the file again as wide characters, and its document. A size Qt cannot tell before decoding is taken as
// the largest image Qt's allocation limit lets it make.
std::int64_t OtherBytes(QByteArrayView bytes, int side)
{
    const QByteArray known = PictureFormatOf(bytes);
    const std::int64_t parse = (IsParsedText(bytes, known) ? 4 : 1) * std::int64_t(bytes.size());
    if (known == "svg" && side > 0)
        return parse + 2 * ImageBytes(side, side, kArgbBytes);
    if (known == "svg" && SvgDrawingCost(bytes, kMaxSvgDrawingCost) > kMaxSvgDrawingCost)
        return 0; // refused before it is drawn
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, known);
    reader.setAutoDetectImageFormat(known.isEmpty());
    const QSize size = reader.size();
    if (size.isValid() && Oversized(size))
        return 0; // refused before it is decoded
    const QByteArray format = known.isEmpty() ? reader.format() : known;
    if (format.isEmpty() || format == "ico" || format == "cur" || format == "svgz")
        return 0; // not decoded at all
    if (!size.isValid() || size.isEmpty())
        return parse + 2 * std::int64_t(kImageAllocationLimitMegabytes) * 1024 * 1024;
    if (format == "jpeg")
        return parse + JpegBytes(bytes, size, side);
    // Qt's GIF reader does not say its image's format: 4 bytes a pixel, and the frame it draws on beside it.
    const std::int64_t pixelBytes = format == "gif" ? 2 * kArgbBytes : PixelBytes(reader.imageFormat());
    return parse + kDecoderStateBytes + ImageBytes(size.width(), size.height(), pixelBytes);
}

} // namespace

std::int64_t DecodingBytes(QByteArrayView bytes, int side)
{
    const int shown = side > 0 ? side : kIconPictureSide;
    if (PngHeaderSize(bytes))
        return PngBytes(bytes, side) + ShownBytes(shown);
    if (IsIconFile(bytes))
        return IconBytes(bytes, shown) + ShownBytes(shown);
    return OtherBytes(bytes, side) + ShownBytes(shown);
}

} // namespace mastline
