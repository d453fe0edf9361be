// PlankLaunchers.cpp: the one key plank's dock items need, file: addresses, and the dock's order.
#include "converter/import/PlankLaunchers.h"

#include "converter/import/IniLines.h"
#include "platform/files/PercentEscape.h"

#include <algorithm>
#include <set>

namespace mastline {

std::optional<std::string> ReadPlankLauncher(std::string_view text)
{
    std::optional<std::string> launcher;
    ForEachIniKey(text, [&](const IniKey& line) {
        if (!launcher && line.Section == "PlankDockItemPreferences" && line.Key == "Launcher")
            launcher = std::string(line.Value);
    });
    return launcher;
}

std::optional<std::string> PathOfFileUri(std::string_view uri)
{
    constexpr std::string_view kScheme = "file://";
    if (uri.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    std::string_view rest = uri.substr(kScheme.size());
    if (rest.substr(0, 9) == "localhost")
        rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/')
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\0')
            return std::nullopt; // no file's path holds a NUL
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const std::optional<char> escaped = EscapedByteAt(rest, i);
        if (!escaped || *escaped == '\0')
            return std::nullopt;
        path += *escaped;
        i += 2;
    }
    return path;
}

std::vector<std::string> OrderPlankItems(const std::vector<std::string>& dockItems,
                                         std::vector<std::string> filesInFolder)
{
    std::sort(filesInFolder.begin(), filesInFolder.end());
    const std::set<std::string> present(filesInFolder.begin(), filesInFolder.end());
    std::set<std::string> placed;
    std::vector<std::string> ordered;
    for (const std::string& item : dockItems)
        if (present.count(item) && placed.insert(item).second)
            ordered.push_back(item);
    for (const std::string& file : filesInFolder)
        if (placed.insert(file).second)
            ordered.push_back(file);
    return ordered;
}

} // namespace mastline
