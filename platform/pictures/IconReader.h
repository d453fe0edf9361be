// IconReader.h: turns the bytes of an icon file into its picture at 48 x 48 pixels.
#pragma once

#include "platform/Pictures.h"

#include <QByteArrayView>
#include <QImage>
#include <string>
#include <variant>

namespace mastline {

// The image of the icon that suits kIconPictureSide, decoded and scaled smoothly to that size. `bytes`
// must be an icon file (IsIconFile); `path` only names the file in a failure's reason.
std::variant<QImage, PictureLoadFailure> ReadIconImage(QByteArrayView bytes, const std::string& path);

} // namespace mastline
