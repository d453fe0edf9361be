// IconReader.cpp: picks an icon's best image, decodes it (our bitmap decoder, or Qt for PNG) and scales it.
#include "platform/pictures/IconReader.h"

#include "platform/pictures/BoundedPng.h"
#include "platform/pictures/IconDib.h"
#include "platform/pictures/IconDirectory.h"

namespace mastline {

namespace {

QImage Decode(const IconImageInfo& image)
{
    return image.Format == IconImageFormat::Png ? DecodeBoundedPng(image.Data) : DecodeDib(image.Data);
}

} // namespace

QImage ScaledToSquare(const QImage& image, int side)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (premultiplied.width() == side && premultiplied.height() == side)
        return premultiplied;
    return premultiplied.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
