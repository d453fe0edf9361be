// IniLines.cpp: splits a key file into lines, sections and key = value pairs, without copying.
#include "converter/import/IniLines.h"

namespace mastline {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

void ForEachIniKey(std::string_view text, const std::function<void(const IniKey&)>& take)
{
    std::string_view section;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (equals != std::string_view::npos)
            take({section, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
    }
}

} // namespace mastline
