// LxqtLaunchers.cpp: Qt's settings file format as LXQt's panel writes it: array keys and quoted values.
#include "converter/import/LxqtLaunchers.h"

#include "converter/import/IniLines.h"
#include "platform/Quoted.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mastline {

namespace {

constexpr std::string_view kArrayPrefix = "apps\\";
constexpr int kMaxIndex = 1 << 20;

std::optional<int> PositiveNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc {} || end != text.data() + text.size() || number < 0 || number > kMaxIndex)
        return std::nullopt;
    return number;
}

// A value as Qt writes it: plain, or in double quotes with backslash escapes. An unquoted comma makes a
// list, and a leading '@' a typed value: neither is a path. None when the value is not one plain text.
std::optional<std::string> Unquoted(std::string_view value)
{
    if (value.empty() || value.front() != '"')
        return value.find(',') == std::string_view::npos && (value.empty() || value.front() != '@')
                   ? std::optional<std::string>(value)
                   : std::nullopt;
    if (value.size() < 2 || value.back() != '"')
        return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '"')
            return std::nullopt;
        if (c == '\\') {
            if (i + 2 >= value.size())
                return std::nullopt;
            const char escaped = value[++i];
            c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
        }
        text += c;
    }
    return text;
}

struct QuickLaunch {
    std::string Name;
    bool Typed {false};
    std::optional<int> Size;
    std::map<int, std::string> Desktops; // by N
    std::vector<std::string> Others;     // "file" and "action" buttons, for the note
};

void Take(QuickLaunch& section, const IniKey& line, LauncherTexts& found)
{
    if (line.Key == "type") {
        section.Typed = line.Value == "quicklaunch";
        return;
    }
    if (line.Key.substr(0, kArrayPrefix.size()) != kArrayPrefix)
        return;
    const std::string_view rest = line.Key.substr(kArrayPrefix.size());
    if (rest == "size") {
        section.Size = PositiveNumber(line.Value);
        return;
    }
    const auto slash = rest.find('\\');
    const std::optional<int> index = PositiveNumber(rest.substr(0, slash));
    if (!index || slash == std::string_view::npos)
        return;
    const std::string_view field = rest.substr(slash + 1);
    if (field != "desktop") {
        if (field == "file" || field == "action")
            section.Others.emplace_back(line.Value);
        return;
    }
    if (const std::optional<std::string> value = Unquoted(line.Value))
        section.Desktops[*index] = *value;
    else
        found.Notes.push_back("LXQt's quick launch button " + std::to_string(*index) + " (" +
                              Quoted(line.Value) + ") is not one desktop file and was left out.");
}

void Collect(const QuickLaunch& section, LauncherTexts& found)
{
    for (const auto& [index, desktop] : section.Desktops) {
        if (section.Size && index > *section.Size)
            break;
        if (found.Items.size() == kMaxLaunchersRead)
            return;
        found.Items.push_back(desktop);
    }
    for (const std::string& other : section.Others)
        found.Notes.push_back("LXQt's quick launch button " + Quoted(other) +
                              " starts a file or an action, not a desktop entry, and was left out.");
}

} // namespace

LauncherTexts ReadLxqtQuickLaunch(std::string_view text)
{
    LauncherTexts found;
    std::vector<QuickLaunch> sections;
    ForEachIniKey(text, [&](const IniKey& line) {
        if (sections.empty() || sections.back().Name != line.Section) {
            sections.emplace_back();
            sections.back().Name = line.Section;
        }
        Take(sections.back(), line, found);
    });
    for (const QuickLaunch& section : sections)
        if (section.Name == "quicklaunch" || section.Typed)
            Collect(section, found);
    return found;
}

} // namespace mastline
