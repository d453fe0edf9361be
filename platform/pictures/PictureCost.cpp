// PictureCost.cpp: the peak of each decoding path, added up from the buffers that path holds at once.
#include "platform/pictures/PictureCost.h"

#include "platform/pictures/BoundedPng.h"
#include "platform/pictures/IconDirectory.h"
#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <algorithm>

namespace mastline {

namespace {

constexpr std::int64_t kArgbBytes = 4;

std::int64_t ImageBytes(std::int64_t width, std::int64_t height, int bytesPerPixel)
{
    return width * height * bytesPerPixel;
}

// The picture made at the shown size, and the copy of it that leaves the file's metadata behind.
std::int64_t ShownBytes(int side)
{
    return 2 * ImageBytes(side, side, kArgbBytes);
}

// BoundedPng holds the inflated rows, their packed copy and the rewritten file at once; Qt's decoder then
// makes the image (8 bytes a pixel from 16-bit samples), and scaling it a premultiplied copy.
std::int64_t PngBytes(QByteArrayView png)
{
    const std::optional<QSize> size = PngHeaderSize(png);
    if (!size || size->width() > kMaxPictureSide || size->height() > kMaxPictureSide)
        return 0; // refused before anything is inflated
    const std::optional<qint64> rows = PngImageDataBytes(png.sliced(16, 13));
    if (!rows)
        return 0;
    const int sampleBytes = static_cast<unsigned char>(png[24]) > 8 ? 8 : 4;
    return 3 * *rows + ImageBytes(size->width(), size->height(), sampleBytes) +
           ImageBytes(size->width(), size->height(), kArgbBytes);
}

// A bitmap image is decoded with its mask into an image of 4 bytes a pixel, then made premultiplied.
std::int64_t IconBytes(QByteArrayView bytes, int side)
{
    const IconDirectory directory = ReadIconDirectory(bytes);
    if (directory.Status != IconDirectoryStatus::Ok)
        return 0;
    const IconImageInfo& image = directory.Images[ChooseIconImage(directory.Images, side)];
    if (image.Format == IconImageFormat::Png)
        return PngBytes(image.Data);
    return 3 * ImageBytes(image.Width, image.Height, kArgbBytes);
}

// Text that a reader parses whole before it draws: an SVG document (told or, left to Qt, one that opens as
// markup) or an XPM.
bool IsParsedText(QByteArrayView bytes)
{
    const QByteArray format = PictureFormatOf(bytes);
    if (format == "svg" || format == "xpm")
        return true;
    if (!format.isEmpty())
        return false;
    const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 4096)).trimmed();
    return start.startsWith('<') || start.startsWith("\xef\xbb\xbf");
}

// Any other format: the largest picture that is decoded, with a converted copy of it and the reader's
// own; a text format's parse also holds the file again as wide characters, and its document.
std::int64_t OtherBytes(QByteArrayView bytes)
{
    const std::int64_t pictures = 3 * ImageBytes(kMaxPictureSide, kMaxPictureSide, kArgbBytes);
    return pictures + (IsParsedText(bytes) ? 4 : 1) * std::int64_t(bytes.size());
}

} // namespace

std::int64_t DecodingBytes(QByteArrayView bytes, int side)
{
    const int shown = side > 0 ? side : kIconPictureSide;
    if (PngHeaderSize(bytes))
        return PngBytes(bytes) + ShownBytes(shown);
    if (IsIconFile(bytes))
        return IconBytes(bytes, shown) + ShownBytes(shown);
    return OtherBytes(bytes) + ShownBytes(shown);
}

} // namespace mastline
