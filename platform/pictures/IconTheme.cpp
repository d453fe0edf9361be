// IconTheme.cpp: the lookup as the specification's pseudo-code, over what each theme folder is known to hold.
#include "platform/pictures/IconTheme.h"

#include "platform/pictures/PictureFileReader.h"

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>

namespace mastline {

namespace {

constexpr int kMaxInheritDepth = 16;
constexpr qsizetype kMaxThemeIndexFileBytes = 1 << 20;
// More installed themes than any system has: the rest of a base folder is not listed.
constexpr std::size_t kMaxInstalledThemesPerBase = 1024;

// What an index holds in memory, roughly: its strings and records, and the map's node for it.
std::int64_t HeldBytes(const std::string& theme, const ThemeIndex& index)
{
    constexpr std::int64_t kNodeBytes = 128;
    std::int64_t bytes = kNodeBytes + std::int64_t(theme.capacity());
    for (const std::string& parent : index.Inherits)
        bytes += std::int64_t(sizeof(std::string) + parent.capacity());
    for (const ThemeDirectory& directory : index.Directories)
        bytes += std::int64_t(sizeof directory + directory.Folder.capacity());
    return bytes;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Desktop entries often name an icon with its file's suffix; GLib drops these three.
std::string WithoutImageSuffix(const std::string& name)
{
    for (const std::string_view suffix : {".png", ".svg", ".xpm"}) {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return name.substr(0, name.size() - suffix.size());
    }
    return name;
}

std::string FileOf(const std::string& folder, const std::string& name, std::uint8_t kinds)
{
    for (const IconFileKind kind : kIconFileKinds) {
        if (kinds & kind)
            return folder + "/" + name + IconFileSuffix(kind);
    }
    return {};
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// The themes of one base folder: its subfolders that hold an index.theme.
std::vector<std::string> ThemesIn(const std::string& base)
{
    std::vector<std::string> themes;
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir(base.c_str()));
    while (folder && themes.size() < kMaxInstalledThemesPerBase) {
        const dirent* entry = ::readdir(folder.get());
        if (!entry)
            break;
        const std::string theme = entry->d_name;
        if ((entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
            IsPlainName(theme) && IsRegularFile(base + "/" + theme + "/index.theme"))
            themes.push_back(theme);
    }
    return themes;
}

} // namespace

struct IconThemeLookup::Walk {
    std::vector<std::string> Visited;
    int Left {0};
};

struct IconThemeLookup::Place {
    bool Known {false};
    FolderStamp Stamp;
    std::uint64_t CheckedIn {0};       // the lookup that last asked for its time
    std::uint64_t BaseChangesSeen {0}; // its base folder's changes then
    std::unique_ptr<ThemeFolder> Icons;
};

struct IconThemeLookup::Base {
    std::optional<FolderStamp> Stamp;
    std::uint64_t CheckedIn {0};
    std::uint64_t Changes {0};
};

IconThemeLookup::IconThemeLookup(std::string theme, std::vector<std::string> baseFolders,
                                 std::vector<std::string> pixmapFolders)
    : m_theme(std::move(theme)), m_baseFolders(std::move(baseFolders)),
      m_pixmapFolders(std::move(pixmapFolders)), m_bases(m_baseFolders.size())
{
}

IconThemeLookup::~IconThemeLookup() = default;

std::optional<std::string> IconThemeLookup::Find(const std::string& requested, int size, int scale)
{
    const std::string name = WithoutImageSuffix(requested);
    if (!IsPlainName(name))
        return std::nullopt;
    // One lookup at a time: each takes microseconds once the folders are known, and the first ones would
    // otherwise read the same folders side by side.
    const std::lock_guard lock(m_lock);
    ++m_lookups;
    // A theme that inherits hundreds would otherwise have every one read and looked in, for each icon it
    // lacks.
    Walk walk {{}, kMaxThemesPerLookup - 1};
    if (auto file = FindInTheme(name, m_theme, size, scale, 0, walk))
        return file;
    walk.Left += 1; // the one kept for hicolor
    if (auto file = FindInTheme(name, "hicolor", size, scale, 0, walk))
        return file;
    // A bare session's theme is hicolor, which has few icons; any installed theme's is better than none.
    for (const std::string& theme : InstalledThemes()) {
        if (walk.Left <= 0)
            break;
        if (auto file = FindInTheme(name, theme, size, scale, 0, walk))
            return file;
    }
    return FindInPixmaps(name);
}

// The first index.theme found among the base folders is the theme's; its folders are looked for in every
// base folder, so that a user's ~/.icons can add to a system theme.
const ThemeIndex* IconThemeLookup::Index(const std::string& theme)
{
    if (const auto known = m_indexes.find(theme); known != m_indexes.end())
        return known->second ? &*known->second : nullptr;
    std::optional<ThemeIndex> index;
    for (const std::string& base : m_baseFolders) {
        const std::string path = base + "/" + theme + "/index.theme";
        if (!IsRegularFile(path))
            continue;
        auto bytes = ReadPictureFile(path, [](qsizetype size) -> std::optional<PictureLoadFailure> {
            if (size > kMaxThemeIndexFileBytes)
                return PictureLoadFailure {"too large"}; // counts as no theme
            return std::nullopt;
        });
        if (auto* text = std::get_if<QByteArray>(&bytes))
            index = ReadThemeIndex(*text);
        break;
    }
    if (index) {
        const std::int64_t held = HeldBytes(theme, *index);
        if (m_indexBytes + held > kMaxThemeIndexBytes)
            index.reset();
        else
            m_indexBytes += held;
    }
    const auto& stored = m_indexes.emplace(theme, std::move(index)).first->second;
    return stored ? &*stored : nullptr;
}

std::size_t IconThemeLookup::ThemesLookedFor() const
{
    const std::lock_guard lock(m_lock);
    return m_indexes.size();
}

std::int64_t IconThemeLookup::IndexBytes() const
{
    const std::lock_guard lock(m_lock);
    return m_indexBytes;
}

int IconThemeLookup::FolderReads() const
{
    const std::lock_guard lock(m_lock);
    return m_folderBudget.FolderReads;
}

std::optional<std::string> IconThemeLookup::FindInTheme(const std::string& name, const std::string& theme,
                                                        int size, int scale, int depth, Walk& walk)
{
    if (depth > kMaxInheritDepth || walk.Left <= 0 ||
        std::find(walk.Visited.begin(), walk.Visited.end(), theme) != walk.Visited.end())
        return std::nullopt;
    walk.Visited.push_back(theme);
    --walk.Left;
    const ThemeIndex* index = IsPlainName(theme) ? Index(theme) : nullptr;
    if (!index)
        return std::nullopt;
    if (auto file = LookupIn(name, theme, *index, size, scale))
        return file;
    for (const std::string& parent : index->Inherits) {
        if (auto file = FindInTheme(name, parent, size, scale, depth + 1, walk))
            return file;
    }
    return std::nullopt;
}

// A folder that suits the size, the theme's first; else the nearest, the first of those. Between base
// folders, the first base folder's.
std::optional<std::string> IconThemeLookup::LookupIn(const std::string& name, const std::string& theme,
                                                     const ThemeIndex& index, int size, int scale)
{
    struct Choice {
        std::size_t Base;
        IconImage Image;
        int Distance;
    };
    std::optional<Choice> exact, closest;
    const auto folders = [&index] {
        std::vector<std::string> names;
        for (const ThemeDirectory& directory : index.Directories)
            names.push_back(directory.Folder);
        return names;
    };
    for (std::size_t base = 0; base < m_baseFolders.size(); ++base) {
        ThemeFolder* icons = Icons(m_baseFolders[base] + "/" + theme, base, folders, IconCacheUse::Yes);
        if (!icons)
            continue;
        for (const IconImage& image : icons->Images(name)) {
            const ThemeDirectory& directory = index.Directories[image.Folder];
            if (directory.MatchesSize(size, scale)) {
                if (!exact || image.Folder < exact->Image.Folder)
                    exact = Choice {base, image, 0};
                continue;
            }
            const int distance = directory.SizeDistance(size, scale);
            if (!closest || distance < closest->Distance ||
                (distance == closest->Distance && image.Folder < closest->Image.Folder))
                closest = Choice {base, image, distance};
        }
    }
    const std::optional<Choice>& chosen = exact ? exact : closest;
    if (!chosen)
        return std::nullopt;
    return FileOf(m_baseFolders[chosen->Base] + "/" + theme + "/" +
                      index.Directories[chosen->Image.Folder].Folder,
                  name, chosen->Image.Kinds);
}

std::optional<std::string> IconThemeLookup::FindInPixmaps(const std::string& name)
{
    for (const std::string& folder : m_pixmapFolders) {
        ThemeFolder* icons = Icons(
            folder, std::nullopt, [] { return std::vector<std::string> {""}; }, IconCacheUse::No);
        if (!icons)
            continue;
        if (const std::vector<IconImage> images = icons->Images(name); !images.empty())
            return FileOf(folder, name, images.front().Kinds);
    }
    return std::nullopt;
}

// What a folder holds, as last known, asked again once a lookup: a changed time drops what was known.
ThemeFolder* IconThemeLookup::Icons(const std::string& root, std::optional<std::size_t> base,
                                    const std::function<std::vector<std::string>()>& folders,
                                    IconCacheUse cache)
{
    Place& place = m_places[root];
    if (place.Known && place.CheckedIn == m_lookups)
        return place.Icons.get();
    place.CheckedIn = m_lookups;
    // A theme folder can only appear by a change of its base folder; most themes are in one base of four.
    const std::uint64_t baseChanges = base ? BaseChanges(*base) : 0;
    if (place.Known && !place.Stamp.Exists && base && baseChanges == place.BaseChangesSeen)
        return nullptr;
    place.BaseChangesSeen = baseChanges;
    const FolderStamp now = StampOf(root);
    if (place.Known && now == place.Stamp)
        return place.Icons.get();
    place.Icons.reset();
    if (now.Exists)
        place.Icons = std::make_unique<ThemeFolder>(root, folders(), now, cache, m_folderBudget);
    place.Stamp = now;
    place.Known = true;
    return place.Icons.get();
}

std::uint64_t IconThemeLookup::BaseChanges(std::size_t base)
{
    Base& known = m_bases[base];
    if (known.CheckedIn != m_lookups) {
        known.CheckedIn = m_lookups;
        const FolderStamp now = StampOf(m_baseFolders[base]);
        if (!known.Stamp || now != *known.Stamp)
            ++known.Changes;
        known.Stamp = now;
    }
    return known.Changes;
}

// Adwaita first, as GTK's own fallback, then by name; listed again when a base folder changes.
const std::vector<std::string>& IconThemeLookup::InstalledThemes()
{
    std::uint64_t changes = 0;
    for (std::size_t base = 0; base < m_baseFolders.size(); ++base)
        changes += BaseChanges(base);
    if (changes == m_installedAt)
        return m_installed;
    m_installedAt = changes;
    m_installed.clear();
    for (const std::string& base : m_baseFolders) {
        ++m_folderBudget.FolderReads;
        for (std::string& theme : ThemesIn(base))
            m_installed.push_back(std::move(theme));
    }
    std::sort(m_installed.begin(), m_installed.end(), [](const std::string& a, const std::string& b) {
        return std::pair {a != "Adwaita", std::string_view(a)} <
               std::pair {b != "Adwaita", std::string_view(b)};
    });
    m_installed.erase(std::unique(m_installed.begin(), m_installed.end()), m_installed.end());
    return m_installed;
}

} // namespace mastline
