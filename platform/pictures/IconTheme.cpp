// IconTheme.cpp: index.theme read with GLib's key file reader; the lookup as the specification's pseudo-code.
#include "platform/pictures/IconTheme.h"

#include "platform/pictures/PictureFileReader.h"

#include <QIcon>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <glib.h>
#include <memory>
#include <sys/stat.h>

namespace mastline {

namespace {

constexpr int kMaxThemeDirectories = 4096;
constexpr int kMaxInheritDepth = 16;
constexpr qsizetype kMaxThemeIndexFileBytes = 1 << 20;
constexpr const char* kExtensions[] = {".png", ".svg", ".xpm"};

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

std::string String(GKeyFile* file, const char* group, const char* key)
{
    gchar* value = g_key_file_get_string(file, group, key, nullptr);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

std::optional<int> Integer(GKeyFile* file, const char* group, const char* key)
{
    GError* error = nullptr;
    const int value = g_key_file_get_integer(file, group, key, &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> List(GKeyFile* file, const char* group, const char* key)
{
    // The specification separates with commas; GLib's lists use ';'.
    std::vector<std::string> items;
    const std::string text = String(file, group, key);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// A name that stays one folder below its base: no separator, not "." or "..".
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// A folder may climb out of its theme ("../../x"): such folders are not looked in.
bool StaysInside(const std::string& folder)
{
    return !folder.empty() && folder[0] != '/' && folder.find("..") == std::string::npos;
}

std::optional<ThemeDirectory> ReadDirectory(GKeyFile* file, const std::string& folder)
{
    const char* group = folder.c_str();
    const std::optional<int> size = Integer(file, group, "Size");
    if (!StaysInside(folder) || !g_key_file_has_group(file, group) || !size || *size <= 0)
        return std::nullopt;
    ThemeDirectory directory {folder, ThemeDirectoryType::Threshold, *size, 1, *size, *size, 2};
    const std::string type = String(file, group, "Type");
    if (type == "Fixed")
        directory.Type = ThemeDirectoryType::Fixed;
    else if (type == "Scalable")
        directory.Type = ThemeDirectoryType::Scalable;
    directory.Scale = std::max(1, Integer(file, group, "Scale").value_or(1));
    directory.MinSize = Integer(file, group, "MinSize").value_or(*size);
    directory.MaxSize = Integer(file, group, "MaxSize").value_or(*size);
    directory.Threshold = Integer(file, group, "Threshold").value_or(2);
    return directory;
}

// What an index holds in memory, roughly: its strings and records, and the map's node for it.
std::int64_t HeldBytes(const std::string& theme, const ThemeIndex& index)
{
    constexpr std::int64_t kNodeBytes = 128;
    std::int64_t bytes = kNodeBytes + std::int64_t(theme.capacity());
    for (const std::string& parent : index.Inherits)
        bytes += std::int64_t(sizeof parent + parent.capacity());
    for (const ThemeDirectory& directory : index.Directories)
        bytes += std::int64_t(sizeof directory + directory.Folder.capacity());
    return bytes;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<std::string> DataFolders()
{
    std::vector<std::string> folders;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        folders.emplace_back(dataHome);
    else if (home && *home)
        folders.push_back(std::string(home) + "/.local/share");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start)
            folders.push_back(dirs.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

} // namespace

bool ThemeDirectory::MatchesSize(int size, int scale) const
{
    if (Scale != scale)
        return false;
    switch (Type) {
    case ThemeDirectoryType::Fixed:
        return Size == size;
    case ThemeDirectoryType::Scalable:
        return MinSize <= size && size <= MaxSize;
    case ThemeDirectoryType::Threshold:
        return std::int64_t(Size) - Threshold <= size && size <= std::int64_t(Size) + Threshold;
    }
    return false;
}

// As the specification's DirectorySizeDistance, with its Threshold case mended: it compares with the
// threshold's bounds, not with MinSize and MaxSize, and multiplies by the scale, not by the size.
int ThemeDirectory::SizeDistance(int size, int scale) const
{
    const std::int64_t wanted = std::int64_t(size) * scale;
    std::int64_t low = std::int64_t(Size) * Scale, high = low;
    if (Type == ThemeDirectoryType::Scalable) {
        low = std::int64_t(MinSize) * Scale;
        high = std::int64_t(MaxSize) * Scale;
    } else if (Type == ThemeDirectoryType::Threshold) {
        low = (std::int64_t(Size) - Threshold) * Scale;
        high = (std::int64_t(Size) + Threshold) * Scale;
    }
    const std::int64_t distance = wanted < low ? low - wanted : wanted > high ? wanted - high : 0;
    return int(std::clamp<std::int64_t>(distance, 0, 1 << 30));
}

std::optional<ThemeIndex> ReadThemeIndex(QByteArrayView text)
{
    const KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), text.data(), gsize(text.size()), G_KEY_FILE_NONE, nullptr) ||
        !g_key_file_has_group(file.get(), "Icon Theme"))
        return std::nullopt;
    ThemeIndex index;
    for (std::string& parent : List(file.get(), "Icon Theme", "Inherits")) {
        if (IsPlainName(parent))
            index.Inherits.push_back(std::move(parent));
    }
    std::vector<std::string> folders = List(file.get(), "Icon Theme", "Directories");
    for (std::string& folder : List(file.get(), "Icon Theme", "ScaledDirectories"))
        folders.push_back(std::move(folder));
    for (const std::string& folder : folders) {
        if (index.Directories.size() >= kMaxThemeDirectories)
            break;
        if (auto directory = ReadDirectory(file.get(), folder))
            index.Directories.push_back(std::move(*directory));
    }
    return index;
}

std::vector<std::string> IconBaseFolders()
{
    std::vector<std::string> folders;
    if (const char* home = std::getenv("HOME"); home && *home)
        folders.push_back(std::string(home) + "/.icons");
    for (const std::string& data : DataFolders())
        folders.push_back(data + "/icons");
    return folders;
}

std::vector<std::string> PixmapFolders()
{
    std::vector<std::string> folders;
    for (const std::string& data : DataFolders())
        folders.push_back(data + "/pixmaps");
    return folders;
}

IconThemeLookup::IconThemeLookup(std::string theme, std::vector<std::string> baseFolders,
                                 std::vector<std::string> pixmapFolders)
    : m_theme(std::move(theme)), m_baseFolders(std::move(baseFolders)),
      m_pixmapFolders(std::move(pixmapFolders))
{
}

struct IconThemeLookup::Walk {
    std::vector<std::string> Visited;
    int Left {0};
};

std::optional<std::string> IconThemeLookup::Find(const std::string& name, int size, int scale)
{
    if (!IsPlainName(name))
        return std::nullopt;
    // A theme that inherits hundreds would otherwise have every one read and looked in, for each icon it
    // lacks, while the other loads wait on the index lock.
    Walk walk {{}, kMaxThemesPerLookup - 1};
    if (auto file = FindInTheme(name, m_theme, size, scale, 0, walk))
        return file;
    walk.Left += 1; // the one kept for hicolor
    if (auto file = FindInTheme(name, "hicolor", size, scale, 0, walk))
        return file;
    for (const std::string& folder : m_pixmapFolders) {
        for (const char* extension : kExtensions) {
            if (const std::string file = folder + "/" + name + extension; IsRegularFile(file))
                return file;
        }
    }
    return std::nullopt;
}

// The first index.theme found among the base folders is the theme's; its folders are looked for in every
// base folder, so that a user's ~/.icons can add to a system theme.
const ThemeIndex* IconThemeLookup::Index(const std::string& theme)
{
    const std::lock_guard lock(m_lock);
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

std::optional<std::string> IconThemeLookup::LookupIn(const std::string& name, const std::string& theme,
                                                     const ThemeIndex& index, int size, int scale) const
{
    std::optional<std::string> closest;
    int closestDistance = 1 << 30;
    for (const bool exact : {true, false}) {
        for (const ThemeDirectory& directory : index.Directories) {
            if (exact != directory.MatchesSize(size, scale))
                continue;
            const int distance = directory.SizeDistance(size, scale);
            if (!exact && distance >= closestDistance)
                continue;
            for (const std::string& base : m_baseFolders) {
                for (const char* extension : kExtensions) {
                    const std::string file =
                        base + "/" + theme + "/" + directory.Folder + "/" + name + extension;
                    if (!IsRegularFile(file))
                        continue;
                    if (exact)
                        return file;
                    closest = file;
                    closestDistance = distance;
                    break;
                }
                if (closest && closestDistance == distance)
                    break;
            }
        }
    }
    return closest;
}

std::string UserIconTheme()
{
    const std::string qt = QIcon::themeName().toStdString();
    if (!qt.empty() && qt != "hicolor")
        return qt;
    std::string config;
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && *configHome)
        config = configHome;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    if (config.empty())
        return "hicolor";
    auto bytes = ReadPictureFile(config + "/gtk-3.0/settings.ini"); // regular files of sane size only
    const KeyFile file(g_key_file_new());
    if (auto* text = std::get_if<QByteArray>(&bytes);
        text &&
        g_key_file_load_from_data(file.get(), text->data(), gsize(text->size()), G_KEY_FILE_NONE, nullptr)) {
        const std::string gtk = String(file.get(), "Settings", "gtk-icon-theme-name");
        if (IsPlainName(gtk))
            return gtk;
    }
    return "hicolor";
}

} // namespace mastline
