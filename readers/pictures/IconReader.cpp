// IconReader.cpp: picks an icon's best image, decodes it (our bitmap decoder, or Qt for PNG) and scales it.
#include "readers/pictures/IconReader.h"

#include "readers/pictures/BoundedPng.h"
#include "readers/pictures/IconDib.h"
#include "readers/pictures/IconDirectory.h"

namespace mastline {

namespace {

QImage Decode(const IconImageInfo& image)
{
    return image.Format == IconImageFormat::Png ? DecodeBoundedPng(image.Data) : DecodeDib(image.Data);
}

} // namespace

QImage ScaledToSquare(QImage image, int side)
{
    // The smooth scaler takes these as they are; any other it would first convert into a copy.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        break;
    case QImage::Format_ARGB32:
        image.convertTo(QImage::Format_ARGB32_Premultiplied); // in place: the image is ours alone
        break;
    case QImage::Format_RGBA64:
        image.convertTo(QImage::Format_RGBA64_Premultiplied);
        break;
    default:
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        break;
    }
    if (image.width() != side || image.height() != side)
        image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

std::variant<QImage, PictureLoadFailure> ReadIconImage(QByteArrayView bytes, const std::string& path,
                                                       int side)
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
    const int chosen = ChooseIconImage(directory.Images, side);
    const QImage image = Decode(directory.Images[chosen]);
    if (image.isNull())
        return PictureLoadFailure {"icon file " + path + " is damaged"};
    return ScaledToSquare(image, side);
}

} // namespace mastline
