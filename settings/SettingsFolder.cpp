// SettingsFolder.cpp: resolving the current, a given or the user's settings folder.
#include "settings/SettingsFolder.h"

#include "platform/Quoted.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

namespace {

FolderChoice Problem(std::string sentence)
{
    return {"", std::move(sentence), false};
}

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

FolderChoice CurrentFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    if (!path)
        return Problem(std::string("The current directory cannot be found (") + std::strerror(errno) +
                       "); it may have been removed. Start the bar in an existing folder, or name one with "
                       "--settings-dir DIR.");
    return {path.get(), "", false};
}

FolderChoice GivenFolder(const std::string& folder)
{
    struct stat status {};
    if (folder.empty())
        return Problem("The settings folder given with --settings-dir is empty: name an existing folder.");
    if (::stat(folder.c_str(), &status) != 0)
        return Problem("The settings folder " + Quoted(folder) + " cannot be used: " + std::strerror(errno) +
                       ". Name an existing folder with --settings-dir.");
    if (!S_ISDIR(status.st_mode))
        return Problem("The settings folder " + Quoted(folder) +
                       " is not a folder. Name an existing folder with --settings-dir.");
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return Problem("The settings folder " + Quoted(folder) +
                       " cannot be resolved: " + std::strerror(errno) + ".");
    return {resolved.get(), "", false};
}

FolderChoice UserSettingsFolder(const UserEnvironment& environment, const std::string& otherwise)
{
    std::string base;
    if (IsAbsolute(environment.ConfigHome))
        base = environment.ConfigHome;
    else if (IsAbsolute(environment.Home))
        base = environment.Home + "/.config";
    else
        return Problem("The user's configuration folder is unknown: neither XDG_CONFIG_HOME nor HOME names "
                       "an absolute path. Set HOME, or " +
                       otherwise + ".");
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(base + "/mastline", error);
    if (error)
        return Problem("The settings folder " + Quoted(base + "/mastline") +
                       " cannot be resolved: " + error.message() + ".");
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return {folder.string(), "", true};
        return Problem("The settings folder " + Quoted(folder.string()) +
                       " cannot be used: " + std::strerror(errno) + ".");
    }
    if (!S_ISDIR(status.st_mode))
        return Problem("The settings folder " + Quoted(folder.string()) +
                       " is not a folder. Move that file away, or " + otherwise + ".");
    return {folder.string(), "", false};
}

UserEnvironment ProcessUserEnvironment()
{
    UserEnvironment environment {Variable("XDG_CONFIG_HOME"), Variable("HOME")};
    if (environment.Home.empty())
        if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
            environment.Home = account->pw_dir;
    return environment;
}

} // namespace mastline
