// PictureDecoder.cpp: tells icons from other pictures by content and decodes either with bounded memory.
#include "platform/pictures/PictureDecoder.h"

#include "readers/pictures/BoundedPng.h"
#include "readers/pictures/IconDirectory.h"
#include "readers/pictures/IconReader.h"
#include "readers/pictures/PictureCost.h"
#include "readers/pictures/PictureFormat.h"
#include "readers/pictures/PictureLimits.h"
#include "readers/pictures/SvgCost.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace mastline {

namespace {

PictureLoadFailure NotAPicture(const std::string& path)
{
    return {path + " is not a picture file"};
}
PictureLoadFailure TooLarge(const std::string& path)
{
    const std::string side = std::to_string(kMaxPictureSide);
    return {path + " is larger than " + side + " x " + side + " pixels"};
}
PictureLoadFailure TooDear(const std::string& path)
{
    return {"icon file " + path + " needs more memory than the " +
            std::to_string(kPictureMemoryBudget / (std::int64_t {1024} * 1024)) +
            " MiB that pictures may take at once"};
}
PictureLoadFailure TooComplex(const std::string& path)
{
    return {path + " is too complex to draw (more than " + std::to_string(kMaxSvgDrawingCost) +
            " shapes and points)"};
}

bool Oversized(QSize size)
{
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}

PicturePtr MakePicture(QImage image, const std::string& path)
{
    return std::make_shared<const Picture>(std::move(image), PictureOrigin {{}, 0, path});
}

// The size to make a picture at: its own, or a square of device pixels.
using TargetSide = std::optional<int>;

// A PNG goes through BoundedPng, so that neither its data nor its text can cost more than its pixels; made
// at the shown size row by row where Qt can, so that a large picture is never held whole.
std::variant<QImage, PictureLoadFailure> DecodePng(QByteArrayView bytes, const std::string& path,
                                                   TargetSide side)
{
    // Read by hand: Qt's reader would take in every chunk before the image data, text of any size included.
    if (const auto size = PngHeaderSize(bytes); size && Oversized(*size))
        return TooLarge(path);
    std::optional<QSize> scaled;
    if (side && PngScalesByRows(bytes.sliced(16, 13)))
        scaled = QSize(*side, *side);
    QImage image = DecodeBoundedPng(bytes, scaled);
    if (image.isNull())
        return NotAPicture(path);
    return image;
}

std::variant<QImage, PictureLoadFailure> DecodeOtherFormat(QByteArrayView bytes, const std::string& path,
                                                           TargetSide side)
{
    const QByteArray known = PictureFormatOf(bytes);
    if (known == "png")
        return DecodePng(bytes, path, side);
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size()); // read in place, not copied
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // No name to go by: a format not told from the first bytes is left to Qt to tell from the content.
    QImageReader reader(&buffer, known);
    reader.setAutoDetectImageFormat(known.isEmpty());
    const QByteArray format = known.isEmpty() ? reader.format() : known;
    // Icons and cursors that did not pass our own directory checks never reach Qt's icon reader, which
    // would try every one of up to 65535 claimed images; compressed SVG could inflate without a bound.
    if (format.isEmpty() || format == "ico" || format == "cur" || format == "svgz")
        return NotAPicture(path);
    // Qt's SVG reader parses the whole document even to tell its size, and cannot be stopped once it draws,
    // so what it would draw is measured first.
    if (format == "svg" && SvgDrawingCost(bytes, kMaxSvgDrawingCost) > kMaxSvgDrawingCost)
        return TooComplex(path);
    const QSize size = reader.size();
    if (size.isValid() && Oversized(size) && !(side && format == "svg"))
        return TooLarge(path);
    // An SVG is drawn at the size, not scaled from a bitmap; a JPEG is decoded at the nearest eighth,
    // quarter or half of its size above it, so that a photograph is never held whole.
    if (side && (format == "svg" || format == "jpeg"))
        reader.setScaledSize(QSize(*side, *side));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return NotAPicture(path);
    if (Oversized(image.size()))
        return TooLarge(path);
    return image;
}

std::variant<QImage, PictureLoadFailure> DecodeImage(QByteArrayView bytes, const std::string& path,
                                                     TargetSide side)
{
    if (IsIconFile(bytes))
        return ReadIconImage(bytes, path, side.value_or(kIconPictureSide));
    // Each load is bounded on its own too, whoever calls: beside its file, decoding must fit the budget.
    if (bytes.size() + DecodingBytes(bytes, side.value_or(0)) > kPictureMemoryBudget)
        return TooDear(path);
    auto image = DecodeOtherFormat(bytes, path, side);
    if (side) {
        if (auto* decoded = std::get_if<QImage>(&image))
            *decoded = ScaledToSquare(std::move(*decoded), *side);
    }
    return image;
}

// A copy of the pixels alone: a decoded image keeps the file's text (a PNG's text chunks, a JPEG's
// comments) for as long as it lives, and scaled copies inherit it.
QImage WithoutMetadata(const QImage& image)
{
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format())
        .copy();
}

} // namespace

PictureLoad DecodePicture(QByteArrayView bytes, const std::string& path)
{
    auto image = DecodeImage(bytes, path, std::nullopt);
    if (auto* failure = std::get_if<PictureLoadFailure>(&image))
        return *failure;
    return MakePicture(std::get<QImage>(std::move(image)), path);
}

PictureLoad DecodeIconPicture(QByteArrayView bytes, const std::string& path, IconSize size)
{
    auto image = DecodeImage(bytes, path, std::clamp(size.DeviceSide(), 1, kMaxPictureSide));
    if (auto* failure = std::get_if<PictureLoadFailure>(&image))
        return *failure;
    QImage clean = WithoutMetadata(std::get<QImage>(image));
    clean.setDevicePixelRatio(size.DevicePixelRatio);
    return MakePicture(std::move(clean), path);
}

void SetPictureAllocationLimit()
{
    QImageReader::setAllocationLimit(kImageAllocationLimitMegabytes);
}

} // namespace mastline
