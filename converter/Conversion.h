// Conversion.h: converts a settings file of the older revision, in place and atomically.
#pragma once

#include "platform/files/Files.h"

#include <string>

namespace mastline {

enum class ConversionOutcome {
    Converted,      // the file now holds the current format
    AlreadyCurrent, // the file was in the current format and was not touched, not even rewritten
    Failed          // Sentence says why; the file keeps its old contents and no file was created
};

struct ConversionResult {
    ConversionOutcome Outcome {ConversionOutcome::Failed};
    std::string Sentence; // for Failed: names the file, the line where it applies, the reason, what to do
};

// Reads the whole old file first and writes only when all of it was read; the new contents replace the
// old ones at once (a symlink stays a link and its target is replaced, permissions are kept). Lines after
// the last record are dropped; the start state and the hidden mode are written as "0". Anything but a
// regular file is refused without waiting on it, and so is a read-only file.
ConversionResult Convert(const std::string& path, Files& files);

} // namespace mastline
