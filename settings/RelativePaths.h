// RelativePaths.h: a button's relative icon and program paths count from the settings folder.
#pragma once

#include <string>
#include <string_view>

namespace mastline {

class Programs;

// The icon path that a button's `iconPath` names when the settings live in `folder` (absolute): a path
// without a leading '/' is taken in the folder. A name without any '/' for which the folder holds no file
// stays a name, for the icon themes. Empty, absolute paths and an empty folder leave the path as written.
// Asks programs what stands in the folder for a bare name: call it where icons are loaded, not on the bar's
// own thread.
std::string IconPathIn(const std::string& folder, const std::string& iconPath, const Programs& programs);

// A command line that starts what `commandLine` names when relative paths count from `folder`: a whole
// line that names a file in the folder (a program or a desktop entry, blanks allowed), or else a first word
// that holds a '/' but does not start with one, gets the folder in front. A bare first word is still looked
// up on the search path; an absolute path, a line that cannot be split and an empty folder leave the line as
// written, so that its start reports it as before. Asks programs what stands in the folder for a whole-line
// path.
std::string CommandLineIn(const std::string& folder, const std::string& commandLine,
                          const Programs& programs);

// The word written so that SplitCommandLine gives it back as one word: as it is when it holds no blank and
// no double quote, in double quotes when it holds blanks, else each blank in double quotes of its own and
// each double quote as three.
std::string QuoteForCommandLine(std::string_view word);

} // namespace mastline
