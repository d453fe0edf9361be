// PictureDecoder.cpp: tells icons from other pictures by content and decodes either with bounded memory.
#include "platform/pictures/PictureDecoder.h"

#include "platform/pictures/IconDirectory.h"
#include "platform/pictures/IconReader.h"
#include "platform/pictures/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>

namespace mastline {

namespace {

PictureLoadFailure NotAPicture(const std::string& path)
{
    return {path + " is not a picture file"};
}
PictureLoadFailure TooLarge(const std::string& path)
{
    return {path + " is larger than 1024 x 1024 pixels"};
}

bool Oversized(QSize size)
{
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}

PicturePtr MakePicture(QImage image, const std::string& path)
{
    return std::make_shared<const Picture>(std::move(image), PictureOrigin {{}, 0, path});
}

// The formats Qt reads without a plugin, told by their first bytes. Asking Qt to tell the format from the
// content loads and asks every image plugin installed, which costs the bar's start some 20 ms; that
// remains the way for everything else.
QByteArray BuiltInFormatOf(QByteArrayView bytes)
{
    const auto startsWith = [&](QByteArrayView signature) { return bytes.startsWith(signature); };
    if (startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (startsWith("BM"))
        return "bmp";
    if (startsWith("/* XPM */"))
        return "xpm";
    return {};
}

PictureLoad DecodeOtherFormat(QByteArrayView bytes, const std::string& path)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size()); // read in place, not copied
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray builtIn = BuiltInFormatOf(bytes);
    // No name to go by: the format is told by the content alone.
    QImageReader reader(&buffer, builtIn.isEmpty() ? QByteArray() : builtIn);
    reader.setAutoDetectImageFormat(builtIn.isEmpty());
    const QByteArray format = builtIn.isEmpty() ? reader.format() : builtIn;
    // Icons and cursors that did not pass our own directory checks never reach Qt's icon reader, which
    // would try every one of up to 65535 claimed images.
    if (format.isEmpty() || format == "ico" || format == "cur")
        return NotAPicture(path);
    const QSize size = reader.size();
    if (size.isValid() && Oversized(size))
        return TooLarge(path);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return NotAPicture(path);
    if (Oversized(image.size()))
        return TooLarge(path);
    return MakePicture(std::move(image), path);
}

} // namespace

PictureLoad DecodePicture(QByteArrayView bytes, const std::string& path)
{
    if (!IsIconFile(bytes))
        return DecodeOtherFormat(bytes, path);
    auto icon = ReadIconImage(bytes, path);
    if (auto* failure = std::get_if<PictureLoadFailure>(&icon))
        return *failure;
    return MakePicture(std::get<QImage>(std::move(icon)), path);
}

void SetPictureAllocationLimit()
{
    QImageReader::setAllocationLimit(kImageAllocationLimitMegabytes);
}

} // namespace mastline
