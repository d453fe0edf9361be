// FileAdvice.h: what the user can do about a file that cannot be written, worded from the fault.
#pragma once

#include "platform/files/Files.h"

#include <string>

namespace mastline {

// A clause that starts lower case and ends without a full stop, e.g. "free some disk space", for a
// sentence that goes on with what to press next. path names the file that was to be written.
std::string AdviceFor(FileProblem problem, const std::string& path);

} // namespace mastline
