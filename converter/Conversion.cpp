// Conversion.cpp: read the old file, check its first line, write the current format atomically.
#include "converter/Conversion.h"

#include "converter/OldSettings.h"
#include "settings/AtomicFile.h"
#include "settings/SettingsWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mastline {

namespace {

constexpr const char* kLeftAsItWas = " The file was left as it was";

ConversionResult Failure(const std::string& path, const std::string& reason, const std::string& advice)
{
    return {ConversionOutcome::Failed,
            "Cannot convert \"" + path + "\": " + reason + "." + kLeftAsItWas + "; " + advice};
}

ConversionResult CannotRead(const std::string& path, int errorNumber)
{
    return {ConversionOutcome::Failed, "Cannot convert \"" + path + "\": it cannot be read (" +
                                           std::strerror(errorNumber) +
                                           "). Nothing was written; check the path and press Convert again."};
}

ConversionResult Write(const std::string& path, const SettingsValues& values)
{
    AtomicFile file(path);
    if (file.Replace(FormatSettings(values)))
        return {ConversionOutcome::Converted, ""};
    if (file.Replaced())
        return {ConversionOutcome::Failed,
                "\"" + path + "\" was converted, but may not survive a power cut: " + file.Error() + "."};
    return Failure(path, file.Error(),
                   "free some disk space or fix the folder's permissions and press Convert again.");
}

} // namespace

ConversionResult Convert(const std::string& path)
{
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return CannotRead(path, errno);
    LineReader lines(LineReader::FromDescriptor(descriptor));
    OldSettingsResult old = ReadOldSettings(lines);
    ::close(descriptor); // opened for reading only: closing cannot lose data
    if (lines.ReadErrorNumber() != 0)
        return CannotRead(path, lines.ReadErrorNumber());
    switch (old.Kind) {
    case OldFileKind::Current:
        return {ConversionOutcome::AlreadyCurrent, ""};
    case OldFileKind::Damaged:
        return Failure(path, old.Error.Describe(), "correct that line and press Convert again.");
    case OldFileKind::Old:
        break;
    }
    return Write(path, old.Values);
}

} // namespace mastline
