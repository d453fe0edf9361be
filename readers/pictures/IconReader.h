// IconReader.h: turns the bytes of an icon file into its picture at a given size.
#pragma once

#include "platform/Pictures.h"

#include <QByteArrayView>
#include <QImage>
#include <string>
#include <variant>

namespace mastline {

// The image of the icon that suits side x side pixels, decoded and scaled smoothly to that size. `bytes`
// must be an icon file (IsIconFile); `path` only names the file in a failure's reason.
std::variant<QImage, PictureLoadFailure> ReadIconImage(QByteArrayView bytes, const std::string& path,
                                                       int side);

// The image scaled smoothly to side x side (unless it is that already), premultiplied. A 32-bit or 64-bit
// image is made premultiplied in place before it is scaled, so that a large picture is not copied whole on
// the way; any other takes one copy of 4 bytes a pixel.
QImage ScaledToSquare(QImage image, int side);

} // namespace mastline
