// SettingsTrust.cpp: the ownership rule for the settings file, as ssh applies it to its own files.
#include "settings/SettingsTrust.h"

#include "platform/Quoted.h"

#include <cstdio>
#include <vector>

namespace mastline {

namespace {

constexpr unsigned kRoot = 0;
constexpr unsigned kOthersMayWrite = 0002;
constexpr unsigned kSticky = 01000; // only an entry's owner may rename or remove it

std::string Octal(unsigned mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

} // namespace

std::optional<std::string> Distrusted(const std::string& path, const FileFacts& facts, unsigned user,
                                      const std::function<std::string(unsigned)>& userName)
{
    std::vector<std::string> reasons;
    std::vector<std::string> fixes;
    if (facts.Owner != user && facts.Owner != kRoot) {
        reasons.push_back("it belongs to " + userName(facts.Owner) + ", not to you");
        fixes.push_back("chown " + userName(user) + " " + Quoted(path));
    }
    if (facts.Mode & kOthersMayWrite) {
        reasons.push_back("every user may write it");
        fixes.push_back("chmod o-w " + Quoted(path));
    }
    for (const FileFacts::Folder& folder : facts.Folders) {
        if (folder.Owner != user && folder.Owner != kRoot) {
            reasons.push_back("its folder " + Quoted(folder.Path) + " belongs to " + userName(folder.Owner));
            fixes.push_back("chown " + userName(user) + " " + Quoted(folder.Path));
        }
        if ((folder.Mode & kOthersMayWrite) && !(folder.Mode & kSticky)) {
            reasons.push_back("every user may replace it in its folder " + Quoted(folder.Path) + " (mode " +
                              Octal(folder.Mode) + ")");
            fixes.push_back("chmod o-w " + Quoted(folder.Path));
        }
    }
    if (reasons.empty())
        return std::nullopt;
    return "The settings file " + Quoted(path) + " (owner " + userName(facts.Owner) + ", mode " +
           Octal(facts.Mode) + ") is not used, because " + Joined(reasons, " and ") +
           ": anyone who can change it can make the bar start their programs. If the file is yours, run " +
           Joined(fixes, " && ") + " and start the bar again.";
}

} // namespace mastline
