// PathParts.h: the folder and the last name of a path, as the file service splits them.
#pragma once

#include <string>

namespace mastline {

// "." for a bare name, "/" for a file in the root folder.
std::string DirectoryOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

} // namespace mastline
