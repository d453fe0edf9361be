// PictureFileReader.h: reads a picture file into memory, refusing anything but a regular file of sane size.
#pragma once

#include "platform/Pictures.h"

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace mastline {

// The whole file, or why it was not read: missing, unreadable, not a regular file (a directory, a FIFO, a
// device) or larger than kMaxPictureFileBytes. A FIFO or a device is never read from, so it cannot block
// or stream without end. `beforeReading`, when given, is told the file's size once the file has passed those
// checks and before a byte is read; a failure it returns is the read's, and nothing is read.
using BeforeReading = std::function<std::optional<PictureLoadFailure>(qsizetype size)>;
std::variant<QByteArray, PictureLoadFailure> ReadPictureFile(const std::string& path,
                                                             const BeforeReading& beforeReading = {});

} // namespace mastline
