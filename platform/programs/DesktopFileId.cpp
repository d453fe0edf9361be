// DesktopFileId.cpp: the data folders from the environment and the walk that maps '-' to subfolders.
#include "platform/programs/DesktopFileId.h"

#include <climits>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace mastline {
namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsDotPart(const std::string& part)
{
    return part == "." || part == "..";
}

// Depth first over the subfolders that exist, each level's plain file first; "." and ".." are never
// folders of an id, so no id reaches outside the applications folder. Links to folders are followed, as
// the data folders' own layout may need, so one folder may be reached under many names (a link to "."
// reaches it under every name): what lies below a folder at a given point of the id is looked for once, so
// the walk enters each folder at most once per '-' of the id instead of once per path to it.
class IdSearch {
public:
    IdSearch(const std::string& id, std::size_t& visits) : m_id(id), m_visits(visits) {}

    std::string Below(const std::string& folder, std::size_t offset)
    {
        ++m_visits;
        const std::string rest = m_id.substr(offset);
        if (!IsDotPart(rest) && IsRegularFile(folder + "/" + rest))
            return folder + "/" + rest;
        for (auto dash = m_id.find('-', offset); dash != std::string::npos; dash = m_id.find('-', dash + 1)) {
            if (dash - offset > NAME_MAX)
                break; // no folder has a longer name
            const std::string part = m_id.substr(offset, dash - offset);
            const std::string sub = folder + "/" + part;
            struct stat status {};
            if (part.empty() || IsDotPart(part) || stat(sub.c_str(), &status) != 0 ||
                !S_ISDIR(status.st_mode))
                continue;
            // Offsets only grow on the way down, so a place seen before is one whose search has ended empty.
            if (!m_seen.insert({status.st_dev, status.st_ino, dash + 1}).second)
                continue;
            if (std::string found = Below(sub, dash + 1); !found.empty())
                return found;
        }
        return {};
    }

private:
    const std::string& m_id;
    std::size_t& m_visits;
    std::set<std::tuple<dev_t, ino_t, std::size_t>> m_seen;
};

} // namespace

std::string FindDesktopFileId(const std::string& id, const std::vector<std::string>& dataFolders)
{
    std::size_t visits = 0;
    return FindDesktopFileId(id, dataFolders, visits);
}

std::string FindDesktopFileId(const std::string& id, const std::vector<std::string>& dataFolders,
                              std::size_t& folderVisits)
{
    if (id.empty() || id.find('/') != std::string::npos)
        return {};
    for (const std::string& folder : dataFolders)
        if (std::string found = IdSearch(id, folderVisits).Below(folder + "/applications", 0); !found.empty())
            return found;
    return {};
}

} // namespace mastline
