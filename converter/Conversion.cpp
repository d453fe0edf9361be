// Conversion.cpp: read the old file, check its first line, write the current format atomically.
#include "converter/Conversion.h"

#include "converter/OldSettings.h"
#include "platform/Quoted.h"
#include "settings/FileAdvice.h"
#include "settings/SettingsWriter.h"

#include <cstring>

namespace mastline {

namespace {

constexpr const char* kLeftAsItWas = " The file was left as it was";

ConversionResult Failure(const std::string& path, const std::string& reason, const std::string& advice)
{
    return {ConversionOutcome::Failed,
            "Cannot convert " + Quoted(path) + ": " + reason + "." + kLeftAsItWas + "; " + advice};
}

ConversionResult CannotRead(const std::string& path, const std::string& reason)
{
    return {ConversionOutcome::Failed, "Cannot convert " + Quoted(path) + ": it cannot be read (" + reason +
                                           "). Nothing was written; check the path and press Convert again."};
}

ConversionResult Write(const std::string& path, const SettingsValues& values, Files& files)
{
    const ReplaceResult written = files.Replace(path, FormatSettings(values));
    if (written.Ok)
        return {ConversionOutcome::Converted, ""};
    if (written.Replaced)
        return {ConversionOutcome::Failed,
                Quoted(path) +
                    " was converted, but may not survive a power cut: " + written.Failure.Sentence + "."};
    return Failure(path, written.Failure.Sentence,
                   AdviceFor(written.Failure.Problem, path) + " and press Convert again.");
}

} // namespace

ConversionResult Convert(const std::string& path, Files& files)
{
    OpenResult opened = files.OpenForReading(path);
    if (!opened.File)
        return CannotRead(path, opened.Failure.Reason);
    LineReader lines(LineReader::FromFile(*opened.File));
    OldSettingsResult old = ReadOldSettings(lines);
    opened.File.reset();
    if (lines.ReadErrorNumber() != 0)
        return CannotRead(path, std::strerror(lines.ReadErrorNumber()));
    switch (old.Kind) {
    case OldFileKind::Current:
        return {ConversionOutcome::AlreadyCurrent, ""};
    case OldFileKind::Damaged:
        return Failure(path, old.Error.Describe(), "correct that line and press Convert again.");
    case OldFileKind::Old:
        break;
    }
    return Write(path, old.Values, files);
}

} // namespace mastline
