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

// The image scaled smoothly to side x side (unless it is that already), premultiplied.
QImage ScaledToSquare(const QImage& image, int side);

} // namespace mastline
