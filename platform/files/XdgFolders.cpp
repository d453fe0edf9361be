// XdgFolders.cpp: the environment read once per call, then plain string rules.
#include "platform/files/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace mastline {

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsAbsolute(const std::string& folder)
{
    return !folder.empty() && folder.front() == '/';
}

void AppendAbsoluteFolders(const std::string& list, std::vector<std::string>& folders)
{
    std::string::size_type start = 0;
    while (start <= list.size()) {
        std::string::size_type end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        if (IsAbsolute(folder))
            folders.push_back(std::move(folder));
        start = end + 1;
    }
}

} // namespace

XdgVariables ProcessXdgVariables()
{
    std::string home = Variable("HOME");
    if (home.empty())
        home = AccountHome();
    return {home, Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS"), Variable("XDG_CONFIG_HOME")};
}

std::vector<std::string> XdgDataFoldersOf(const XdgVariables& variables)
{
    std::vector<std::string> folders;
    if (IsAbsolute(variables.DataHome))
        folders.push_back(variables.DataHome);
    else if (!variables.Home.empty())
        folders.push_back(InFolder(variables.Home, ".local/share"));
    AppendAbsoluteFolders(variables.DataDirs.empty() ? "/usr/local/share/:/usr/share/" : variables.DataDirs,
                          folders);
    return folders;
}

std::string XdgConfigHomeOf(const XdgVariables& variables)
{
    if (IsAbsolute(variables.ConfigHome))
        return variables.ConfigHome;
    return variables.Home.empty() ? "" : InFolder(variables.Home, ".config");
}

std::string HomeFolder()
{
    return ProcessXdgVariables().Home;
}

std::vector<std::string> XdgDataFolders()
{
    return XdgDataFoldersOf(ProcessXdgVariables());
}

std::string XdgConfigHome()
{
    return XdgConfigHomeOf(ProcessXdgVariables());
}

std::string AccountHome()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "";
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace mastline
