// IconReader.cpp: picks an icon's best image, decodes it (our bitmap decoder, or Qt for PNG) and scales it.
#include "platform/pictures/IconReader.h"

#include "platform/pictures/IconDib.h"
#include "platform/pictures/IconDirectory.h"
#include "platform/pictures/PictureLimits.h"

#include <QBuffer>
#include <QImageReader>

namespace mastline {

namespace {

QImage DecodePng(QByteArrayView data)
{
    QByteArray bytes = QByteArray::fromRawData(data.data(), data.size()); // read in place, not copied
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false); // PNG is built in: no image plugin needs to be asked
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    return reader.read();
}

QImage Decode(const IconImageInfo& image)
{
    return image.Format == IconImageFormat::Png ? DecodePng(image.Data) : DecodeDib(image.Data);
}

QImage ScaleToIcon(const QImage& image)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (premultiplied.width() == kIconPictureSide && premultiplied.height() == kIconPictureSide)
        return premultiplied;
    return premultiplied.scaled(kIconPictureSide, kIconPictureSide, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
}

} // namespace

std::variant<QImage, PictureLoadFailure> ReadIconImage(QByteArrayView bytes, const std::string& path)
{
    const IconDirectory directory = ReadIconDirectory(bytes);
    switch (directory.Status) {
    case IconDirectoryStatus::TooManyImages:
        return PictureLoadFailure {"icon file " + path + " claims more than 64 images and is refused"};
    case IconDirectoryStatus::TooLarge:
        return PictureLoadFailure {"icon file " + path + " holds no image of 1024 x 1024 pixels or less"};
    case IconDirectoryStatus::Damaged:
        return PictureLoadFailure {"icon file " + path + " is damaged"};
    case IconDirectoryStatus::Ok:
        break;
    }
    const int chosen = ChooseIconImage(directory.Images, kIconPictureSide);
    const QImage image = Decode(directory.Images[chosen]);
    if (image.isNull())
        return PictureLoadFailure {"icon file " + path + " is damaged"};
    return ScaleToIcon(image);
}

} // namespace mastline
