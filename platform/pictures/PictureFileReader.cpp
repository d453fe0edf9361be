// PictureFileReader.cpp: bounded reading of a picture file, worded for the icon that failed.
#include "platform/pictures/PictureFileReader.h"

#include "platform/files/RegularFile.h"
#include "readers/pictures/PictureLimits.h"

#include <cerrno>
#include <cstring>

namespace mastline {

namespace {

PictureLoadFailure Failure(const std::string& path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return {"icon file " + path + " not found"};
    return {"icon file " + path + " cannot be read (" + std::strerror(error) + ")"};
}

// The sentence for a fault of the opening or the reading.
PictureLoadFailure Failure(const std::string& path, const RegularFileFault& fault)
{
    switch (fault.What) {
    case RegularFileFault::Kind::NotRegularFile:
        return {"icon file " + path + " is not a regular file"};
    case RegularFileFault::Kind::TooLarge:
        return {"icon file " + path + " is larger than " +
                std::to_string(kMaxPictureFileBytes / (std::int64_t {1024} * 1024)) + " MiB"};
    case RegularFileFault::Kind::CannotOpen:
    case RegularFileFault::Kind::CannotRead:
        break;
    }
    return Failure(path, fault.ErrorNumber);
}

} // namespace

std::variant<QByteArray, PictureLoadFailure> ReadPictureFile(const std::string& path,
                                                             const BeforeReading& beforeReading)
{
    const RegularFileOpening opened = OpenRegularFile(path, kMaxPictureFileBytes);
    if (!opened.File)
        return Failure(path, opened.Fault);
    if (beforeReading) {
        if (std::optional<PictureLoadFailure> failure =
                beforeReading(static_cast<qsizetype>(opened.File->Size())))
            return *failure;
    }
    QByteArray bytes;
    if (const std::optional<RegularFileFault> fault = ReadToEnd(*opened.File, bytes, kMaxPictureFileBytes))
        return Failure(path, *fault);
    return bytes;
}

} // namespace mastline
