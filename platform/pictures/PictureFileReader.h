// PictureFileReader.h: reads a picture file into memory, refusing anything but a regular file of sane size.
#pragma once

#include "platform/Pictures.h"

#include <QByteArray>
#include <string>
#include <variant>

namespace mastline {

// The whole file, or why it was not read: missing, unreadable, not a regular file (a directory, a FIFO, a
// device) or larger than kMaxPictureFileBytes. A FIFO or a device is never read from, so it cannot block
// or stream without end.
std::variant<QByteArray, PictureLoadFailure> ReadPictureFile(const std::string& path);

} // namespace mastline
