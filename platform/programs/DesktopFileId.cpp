// DesktopFileId.cpp: the data folders from the environment and the walk that maps '-' to subfolders.
#include "platform/programs/DesktopFileId.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {
namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void AppendAbsoluteFolders(const std::string& list, std::vector<std::string>& folders)
{
    std::string::size_type start = 0;
    while (start <= list.size()) {
        std::string::size_type end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/')
            folders.push_back(std::move(folder));
        start = end + 1;
    }
}

bool IsDotPart(const std::string& part)
{
    return part == "." || part == "..";
}

// Depth first over the subfolders that exist, each level's plain file first; "." and ".." are never
// folders of an id, so no id reaches outside the applications folder.
std::string FindBelow(const std::string& folder, const std::string& rest)
{
    if (!IsDotPart(rest) && IsRegularFile(folder + "/" + rest))
        return folder + "/" + rest;
    for (auto dash = rest.find('-'); dash != std::string::npos; dash = rest.find('-', dash + 1)) {
        const std::string part = rest.substr(0, dash);
        const std::string sub = folder + "/" + part;
        if (!part.empty() && !IsDotPart(part) && IsFolder(sub))
            if (std::string found = FindBelow(sub, rest.substr(dash + 1)); !found.empty())
                return found;
    }
    return {};
}

} // namespace

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

std::vector<std::string> XdgDataFolders()
{
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
        folders.emplace_back(dataHome);
    else if (const std::string home = HomeFolder(); !home.empty())
        folders.push_back(home + "/.local/share");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    AppendAbsoluteFolders(dataDirs && *dataDirs ? dataDirs : "/usr/local/share/:/usr/share/", folders);
    return folders;
}

std::string FindDesktopFileId(const std::string& id, const std::vector<std::string>& dataFolders)
{
    if (id.empty() || id.find('/') != std::string::npos)
        return {};
    for (const std::string& folder : dataFolders)
        if (std::string found = FindBelow(folder + "/applications", id); !found.empty())
            return found;
    return {};
}

} // namespace mastline
