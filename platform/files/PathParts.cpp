// PathParts.cpp: splitting a path at its last slash.
#include "platform/files/PathParts.h"

namespace mastline {

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    const std::string directory = path.substr(0, slash);
    return directory.empty() ? "/" : directory;
}

std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace mastline
