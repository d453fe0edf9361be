// RelativePaths.cpp: joins relative icon and program paths to the settings folder.
#include "settings/RelativePaths.h"

#include "platform/Programs.h"
#include "platform/programs/CommandLine.h"

#include <algorithm>

namespace mastline {
namespace {

// The blanks that SplitCommandLine separates words at.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsRelativePath(std::string_view path)
{
    return !path.empty() && path.front() != '/' && path.find('/') != std::string_view::npos;
}

bool Exists(const std::string& path, const Programs& programs)
{
    return programs.Describe(path).Kind != ProgramKind::Missing;
}

std::string InFolder(const std::string& folder, const std::string& path)
{
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

} // namespace

std::string IconPathIn(const std::string& folder, const std::string& iconPath, const Programs& programs)
{
    if (folder.empty() || iconPath.empty() || iconPath.front() == '/')
        return iconPath;
    std::string inFolder = InFolder(folder, iconPath);
    if (iconPath.find('/') == std::string::npos && !Exists(inFolder, programs))
        return iconPath;
    return inFolder;
}

std::string CommandLineIn(const std::string& folder, const std::string& commandLine, const Programs& programs)
{
    if (folder.empty() || commandLine.find('/') == std::string::npos)
        return commandLine;
    if (commandLine.front() != '/') {
        std::string wholeLine = InFolder(folder, commandLine);
        if (Exists(wholeLine, programs))
            return wholeLine;
    }
    const SplitWords split = SplitCommandLine(commandLine);
    if (split.UnclosedQuote || split.Words.empty() || !IsRelativePath(split.Words.front()))
        return commandLine;
    std::string line = QuoteForCommandLine(InFolder(folder, split.Words.front()));
    for (std::size_t i = 1; i < split.Words.size(); ++i)
        line += " " + QuoteForCommandLine(split.Words[i]);
    return line;
}

// Quotes around the whole word read best, but a double quote inside would end them; there each blank gets
// a group of its own and each double quote is three in a row, which split back the same whatever stands
// beside them.
std::string QuoteForCommandLine(std::string_view word)
{
    const bool hasQuote = word.find('"') != std::string_view::npos;
    if (!hasQuote) {
        const bool hasBlank = std::find_if(word.begin(), word.end(), IsBlank) != word.end();
        return hasBlank ? "\"" + std::string(word) + "\"" : std::string(word);
    }
    std::string quoted;
    for (const char c : word) {
        if (c == '"')
            quoted += R"(""")";
        else if (IsBlank(c))
            quoted += std::string("\"") + c + "\"";
        else
            quoted += c;
    }
    return quoted;
}

} // namespace mastline
