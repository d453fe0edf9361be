// ThemeIndex.cpp: index.theme read with GLib's key file reader, and the folders icons are looked for in.
#include "platform/pictures/ThemeIndex.h"

#include "platform/files/XdgFolders.h"
#include "platform/pictures/PictureFileReader.h"

#include <QIcon>
#include <algorithm>
#include <cstdint>
#include <glib.h>
#include <memory>

namespace mastline {

namespace {

constexpr int kMaxThemeDirectories = 4096;

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// GLib makes and formats an error for every key it does not find, even when the caller asks for none; most
// of a theme's folders lack most keys (hicolor has 650 folders), so a key is looked for before it is read.
bool HasKey(GKeyFile* file, const char* group, const char* key)
{
    return g_key_file_has_key(file, group, key, nullptr) != FALSE;
}

std::string String(GKeyFile* file, const char* group, const char* key)
{
    if (!HasKey(file, group, key))
        return {};
    gchar* value = g_key_file_get_string(file, group, key, nullptr);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

std::optional<int> Integer(GKeyFile* file, const char* group, const char* key)
{
    if (!HasKey(file, group, key))
        return std::nullopt;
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

} // namespace

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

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
    if (const std::string home = HomeFolder(); !home.empty())
        folders.push_back(InFolder(home, ".icons"));
    for (const std::string& data : XdgDataFolders())
        folders.push_back(InFolder(data, "icons"));
    return folders;
}

std::vector<std::string> PixmapFolders()
{
    std::vector<std::string> folders;
    for (const std::string& data : XdgDataFolders())
        folders.push_back(InFolder(data, "pixmaps"));
    return folders;
}

std::string UserIconTheme()
{
    std::string qt = QIcon::themeName().toStdString();
    if (!qt.empty() && qt != "hicolor")
        return qt;
    const std::string config = XdgConfigHome();
    if (config.empty())
        return "hicolor";
    auto bytes = ReadPictureFile(config + "/gtk-3.0/settings.ini"); // regular files of sane size only
    const KeyFile file(g_key_file_new());
    if (auto* text = std::get_if<QByteArray>(&bytes);
        text &&
        g_key_file_load_from_data(file.get(), text->data(), gsize(text->size()), G_KEY_FILE_NONE, nullptr)) {
        std::string gtk = String(file.get(), "Settings", "gtk-icon-theme-name");
        if (IsPlainName(gtk))
            return gtk;
    }
    return "hicolor";
}

} // namespace mastline
