// CommandLine.cpp: splitting and resolution of command lines.
#include "platform/programs/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool HasSlash(std::string_view text)
{
    return text.find('/') != std::string_view::npos;
}

ResolvedCommand ProgramFile(const std::string& path, std::vector<std::string> arguments)
{
    std::string problem = ProblemWithProgramFile(path);
    if (!problem.empty())
        return {{}, {}, problem};
    return {path, std::move(arguments), {}};
}

bool Exists(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

} // namespace

std::string ProblemWithProgramFile(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return path + " does not exist";
        if (errno == EACCES)
            return path + " cannot be reached (permission denied on a folder of its path)";
        return path + " cannot be examined (" + std::strerror(errno) + ")";
    }
    if (S_ISDIR(status.st_mode))
        return path + " is a folder, not a program";
    if (!S_ISREG(status.st_mode))
        return path + " is not a program file";
    if (access(path.c_str(), X_OK) != 0)
        return path + " is not executable (it lacks the permission to run)";
    return {};
}

SplitWords SplitCommandLine(std::string_view text)
{
    SplitWords result;
    std::string word;
    int quoteCount = 0;
    bool inQuote = false;
    for (char c : text) {
        if (c == '"') {
            // Three quotes in a row are one literal quote; one toggles the group; two cancel out.
            if (++quoteCount == 3) {
                quoteCount = 0;
                word += c;
            }
            continue;
        }
        if (quoteCount == 1)
            inQuote = !inQuote;
        quoteCount = 0;
        if (!inQuote && IsBlank(c)) {
            if (!word.empty())
                result.Words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (quoteCount == 1)
        inQuote = !inQuote;
    if (!word.empty())
        result.Words.push_back(std::move(word));
    result.UnclosedQuote = inQuote;
    return result;
}

std::string FindOnSearchPath(const std::string& name, const std::string& searchPath)
{
    std::string::size_type start = 0;
    while (start <= searchPath.size()) {
        std::string::size_type end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        std::string folder = searchPath.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (ProblemWithProgramFile(candidate).empty())
            return candidate;
        start = end + 1;
    }
    return {};
}

std::string CurrentSearchPath()
{
    if (const char* path = std::getenv("PATH"))
        return path;
    // What execvp uses when PATH is unset.
    std::string fallback(confstr(_CS_PATH, nullptr, 0), '\0');
    if (fallback.empty())
        return "/bin:/usr/bin";
    confstr(_CS_PATH, fallback.data(), fallback.size());
    fallback.pop_back();
    return fallback;
}

ResolvedCommand ResolveCommandLine(const std::string& text, const std::string& searchPath)
{
    if (text.find('\0') != std::string::npos)
        return {{}, {}, "the command line contains a NUL character"};
    if (text.find_first_not_of(" \t\n\v\f\r") == std::string::npos)
        return {{}, {}, "the command line is empty"};
    if (HasSlash(text) && Exists(text))
        return ProgramFile(text, {text});

    SplitWords split = SplitCommandLine(text);
    if (split.UnclosedQuote)
        return {{}, {}, "a double quote in the command line is not closed"};
    if (split.Words.empty())
        return {{}, {}, "the command line names no program"};
    const std::string& name = split.Words.front();
    if (HasSlash(name))
        return ProgramFile(name, std::move(split.Words));
    std::string found = FindOnSearchPath(name, searchPath);
    if (found.empty())
        return {{}, {}, name + " was not found on the search path"};
    return {found, std::move(split.Words), {}};
}

} // namespace mastline
