// LauncherSources.cpp: the files of each source, read bounded and handed to the pure readers.
#include "converter/import/LauncherSources.h"

#include "converter/import/BoundedText.h"
#include "converter/import/GVariantStrings.h"
#include "converter/import/LauncherTexts.h"
#include "converter/import/LxqtLaunchers.h"
#include "converter/import/PlankLaunchers.h"
#include "converter/import/Tint2Launchers.h"
#include "converter/import/XfceLaunchers.h"
#include "platform/Quoted.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mastline {

namespace {

constexpr std::size_t kDockItemByteLimit = std::size_t {64} * 1024;
constexpr const char* kPlankSchema = "net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/dock1/";

std::string ConfigFolder(const ImportEnvironment& environment)
{
    if (!environment.ConfigHome.empty() && environment.ConfigHome.front() == '/')
        return environment.ConfigHome;
    return environment.Home + "/.config";
}

std::string Tint2File(const ImportEnvironment& environment)
{
    return ConfigFolder(environment) + "/tint2/tint2rc";
}
std::string PlankFolder(const ImportEnvironment& environment)
{
    return ConfigFolder(environment) + "/plank/dock1/launchers";
}
std::string XfceFolder(const ImportEnvironment& environment)
{
    return ConfigFolder(environment) + "/xfce4/panel";
}
std::string LxqtFile(const ImportEnvironment& environment)
{
    return ConfigFolder(environment) + "/lxqt/panel.conf";
}

LauncherList Cannot(std::string_view source, const std::string& clause)
{
    LauncherList list;
    list.Problem = "Cannot import from " + std::string(source) + ": " + clause +
                   ". Nothing was written; check that " + std::string(source) +
                   " is set up for this user, or run revlift --import to see the sources found here.";
    return list;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct Listing {
    std::vector<std::string> Names; // sorted
    std::string Problem;            // the folder cannot be listed
    bool Cut {false};               // more than kMaxLaunchersRead names matched
};

// The names in folder that keep says to keep, at most kMaxLaunchersRead of them.
Listing ListFolder(const std::string& folder,
                   const std::function<bool(const std::filesystem::directory_entry&)>& keep)
{
    Listing listing;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (!keep(*entries))
            continue;
        if (listing.Names.size() == kMaxLaunchersRead) {
            listing.Cut = true;
            break;
        }
        listing.Names.push_back(entries->path().filename().string());
    }
    if (error)
        listing.Problem = Quoted(folder) + " cannot be listed (" + error.message() + ")";
    std::sort(listing.Names.begin(), listing.Names.end());
    return listing;
}

// A launcher as a configuration names it: "~/" is the home folder, a name without '/' a desktop file id.
bool AddNamed(const std::string& item, const ImportEnvironment& environment, std::string_view source,
              LauncherList& list)
{
    if (item.rfind("~/", 0) == 0)
        list.Launchers.push_back({environment.Home + item.substr(1), ""});
    else if (!item.empty() && item.front() == '/')
        list.Launchers.push_back({item, ""});
    else if (!item.empty() && item.find('/') == std::string::npos)
        list.Launchers.push_back({"", item});
    else {
        list.Notes.push_back(std::string(source) + "'s launcher " + Quoted(item) +
                             " was left out: it is neither a full path nor a desktop file name.");
        return false;
    }
    return true;
}

LauncherList FromTexts(std::string_view source, const LauncherTexts& texts,
                       const ImportEnvironment& environment)
{
    LauncherList list;
    list.Notes = texts.Notes;
    for (const std::string& item : texts.Items)
        AddNamed(item, environment, source, list);
    return list;
}

LauncherList Tint2(const ImportEnvironment& environment, Files& files)
{
    const TextReading text = ReadBoundedText(files, Tint2File(environment));
    if (!text.Text)
        return Cannot("tint2", text.Problem);
    return FromTexts("tint2", ReadTint2Launchers(*text.Text), environment);
}

LauncherList Lxqt(const ImportEnvironment& environment, Files& files)
{
    const TextReading text = ReadBoundedText(files, LxqtFile(environment));
    if (!text.Text)
        return Cannot("lxqt-panel", text.Problem);
    return FromTexts("lxqt-panel", ReadLxqtQuickLaunch(*text.Text), environment);
}

// The dock's own order, or none with a note saying why the files are taken by name.
std::optional<std::vector<std::string>> PlankOrder(const ImportEnvironment& environment, LauncherList& list)
{
    const RunAnswer answer = environment.Gsettings({"get", kPlankSchema, "dock-items"});
    std::string why;
    if (!answer.Finished)
        why = answer.Problem;
    else if (answer.ExitStatus != 0)
        why = "gsettings says: " + answer.Errors.substr(0, answer.Errors.find('\n'));
    else if (auto items = ReadGVariantStrings(answer.Output, kMaxLaunchersRead))
        return items;
    else
        why = "gsettings printed something other than a list of names";
    list.Notes.push_back("plank's dock order could not be read (" + why +
                         "); its dock items are taken sorted by file name.");
    return std::nullopt;
}

void AddDockItem(const std::string& folder, const std::string& name, Files& files, LauncherList& list)
{
    const std::string path = folder + "/" + name;
    const TextReading text = ReadBoundedText(files, path, kDockItemByteLimit);
    if (!text.Text) {
        list.Notes.push_back("plank's dock item " + text.Problem + "; it was left out.");
        return;
    }
    const std::optional<std::string> launcher = ReadPlankLauncher(*text.Text);
    const std::optional<std::string> file = launcher ? PathOfFileUri(*launcher) : std::nullopt;
    if (file)
        list.Launchers.push_back({*file, ""});
    else if (launcher)
        list.Notes.push_back("plank's dock item " + Quoted(path) + " launches " + Quoted(*launcher) +
                             ", not a local desktop file; it was left out.");
    else
        list.Notes.push_back("plank's dock item " + Quoted(path) +
                             " has no Launcher key in [PlankDockItemPreferences]; it was left out.");
}

LauncherList Plank(const ImportEnvironment& environment, Files& files)
{
    const std::string folder = PlankFolder(environment);
    const Listing listing = ListFolder(
        folder, [](const auto& entry) { return EndsWith(entry.path().filename().string(), ".dockitem"); });
    if (!listing.Problem.empty())
        return Cannot("plank", listing.Problem);
    LauncherList list;
    if (listing.Cut)
        list.Notes.push_back("plank's launchers folder holds more than " + std::to_string(kMaxLaunchersRead) +
                             " dock items; only that many of them were looked at.");
    const std::optional<std::vector<std::string>> order = PlankOrder(environment, list);
    for (const std::string& name :
         OrderPlankItems(order.value_or(std::vector<std::string> {}), listing.Names))
        AddDockItem(folder, name, files, list);
    return list;
}

LauncherList Xfce(const ImportEnvironment& environment)
{
    const std::string folder = XfceFolder(environment);
    const Listing plugins = ListFolder(folder, [](const auto& entry) {
        std::error_code error;
        return entry.path().filename().string().rfind("launcher-", 0) == 0 && entry.is_directory(error);
    });
    if (!plugins.Problem.empty())
        return Cannot("xfce4-panel", plugins.Problem);
    LauncherList list;
    std::vector<std::string> entries;
    for (const std::string& plugin : plugins.Names) {
        const Listing files = ListFolder(folder + "/" + plugin, [](const auto& entry) {
            return EndsWith(entry.path().filename().string(), ".desktop");
        });
        if (!files.Problem.empty())
            list.Notes.push_back("xfce4-panel's launcher " + files.Problem + "; it was left out.");
        for (const std::string& file : files.Names)
            if (entries.size() < kMaxLaunchersRead)
                entries.push_back(plugin + "/" + file);
    }
    if (entries.size() == kMaxLaunchersRead || plugins.Cut)
        list.Notes.push_back("xfce4-panel has more than " + std::to_string(kMaxLaunchersRead) +
                             " launcher entries; only that many of them were looked at.");
    for (const std::string& entry : OrderXfceLaunchers(entries))
        list.Launchers.push_back({folder + "/" + entry, ""});
    list.Notes.push_back("xfce4-panel's launchers are taken in the order of their plugins' numbers (the "
                         "order they were added in), each plugin's entries by file name.");
    return list;
}

LauncherList Gnome(const ImportEnvironment& environment)
{
    const RunAnswer answer = environment.Gsettings({"get", "org.gnome.shell", "favorite-apps"});
    if (!answer.Finished)
        return Cannot("gnome", answer.Problem);
    // gsettings says "No schemas installed" when it finds no schema at all, in the C locale it runs in.
    const bool noSchema = answer.Errors.find("No such schema") != std::string::npos ||
                          answer.Errors.find("No schemas installed") != std::string::npos;
    if (answer.ExitStatus != 0 && noSchema)
        return Cannot("gnome", "GNOME Shell's settings schema (org.gnome.shell) is not installed");
    if (answer.ExitStatus != 0)
        return Cannot("gnome", "gsettings says: " + answer.Errors.substr(0, answer.Errors.find('\n')));
    const std::optional<std::vector<std::string>> ids = ReadGVariantStrings(answer.Output, kMaxLaunchersRead);
    if (!ids)
        return Cannot("gnome", "gsettings printed something other than a list of names for favorite-apps");
    LauncherList list;
    for (const std::string& id : *ids)
        AddNamed(id, environment, "gnome", list);
    return list;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

RunAnswer RunGsettings(const std::vector<std::string>& arguments)
{
    return RunBounded("gsettings", arguments, {"LC_ALL=C"});
}

LauncherList FindLaunchers(std::string_view source, const ImportEnvironment& environment, Files& files)
{
    if (source == "tint2")
        return Tint2(environment, files);
    if (source == "plank")
        return Plank(environment, files);
    if (source == "xfce4-panel")
        return Xfce(environment);
    if (source == "lxqt-panel")
        return Lxqt(environment, files);
    if (source == "gnome")
        return Gnome(environment);
    return Cannot(source, "it is not a source revlift knows");
}

std::vector<FoundSource> FindSources(const ImportEnvironment& environment)
{
    std::vector<FoundSource> found;
    if (Exists(PlankFolder(environment)))
        found.push_back({"plank", PlankFolder(environment)});
    if (Exists(Tint2File(environment)))
        found.push_back({"tint2", Tint2File(environment)});
    if (!ListFolder(XfceFolder(environment), [](const auto& entry) {
             return entry.path().filename().string().rfind("launcher-", 0) == 0;
         }).Names.empty())
        found.push_back({"xfce4-panel", XfceFolder(environment)});
    if (Exists(LxqtFile(environment)))
        found.push_back({"lxqt-panel", LxqtFile(environment)});
    const RunAnswer gnome = environment.Gsettings({"get", "org.gnome.shell", "favorite-apps"});
    if (gnome.Finished && gnome.ExitStatus == 0)
        found.push_back({"gnome", "the setting org.gnome.shell favorite-apps"});
    return found;
}

} // namespace mastline
