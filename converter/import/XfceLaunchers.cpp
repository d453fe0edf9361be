// XfceLaunchers.cpp: sorts launcher-N/FILE names by plugin number, then by file name.
#include "converter/import/XfceLaunchers.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <tuple>

namespace mastline {

namespace {

constexpr std::string_view kPrefix = "launcher-";

struct Placed {
    unsigned long Plugin;
    std::string File;
    std::string Entry;
};

bool Place(const std::string& entry, Placed& placed)
{
    const std::string_view text(entry);
    const auto slash = text.find('/');
    if (text.substr(0, kPrefix.size()) != kPrefix || slash == std::string_view::npos ||
        slash == text.size() - 1 || text.find('/', slash + 1) != std::string_view::npos)
        return false;
    const std::string_view number = text.substr(kPrefix.size(), slash - kPrefix.size());
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), placed.Plugin);
    if (number.empty() || error != std::errc {} || end != number.data() + number.size())
        return false;
    placed.File = entry.substr(slash + 1);
    placed.Entry = entry;
    return true;
}

} // namespace

std::vector<std::string> OrderXfceLaunchers(const std::vector<std::string>& entries)
{
    std::vector<Placed> placed;
    for (const std::string& entry : entries)
        if (Placed one; Place(entry, one))
            placed.push_back(std::move(one));
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.Plugin, a.File) < std::tie(b.Plugin, b.File);
    });
    std::vector<std::string> ordered;
    ordered.reserve(placed.size());
    for (Placed& one : placed)
        ordered.push_back(std::move(one.Entry));
    return ordered;
}

} // namespace mastline
