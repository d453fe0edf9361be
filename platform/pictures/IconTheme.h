// IconTheme.h: icon names looked up in the user's icon theme, its parents and hicolor, as the freedesktop
// Icon Theme Specification lays down, then in the other installed themes; without walking the disk twice.
#pragma once

#include "platform/pictures/ThemeFolder.h"
#include "platform/pictures/ThemeIndex.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mastline {

// Finds the file of an icon name. Safe to use from several threads at once (one lookup at a time).
//
// Breadth: each theme's index is read once, on first use (an index.theme over 1 MiB, or not a regular
// file, counts as no theme, and is not read), and kept. A lookup looks in at most kMaxThemesPerLookup themes
// in all, the user's theme and the parents it inherits, however broad or deep, then hicolor, for which one
// is always left, then the other installed themes while any are left; never round in a circle. The indexes
// kept hold at most kMaxThemeIndexBytes between them, an eighth of the picture budget: a theme whose index
// would go past that counts as no theme.
//
// The disk: what a theme's folder in a base folder holds is known from its icon-theme.cache when that is
// not older than the folder and holds together, else from reading each of its folders once; the names read
// hold at most kMaxFolderIndexBytes between them, past which a folder is looked in file by file. What is
// known is kept, misses too, until the folder's time changes (an icon cache written again sets it), which
// each lookup asks of the folders it looks in, once; a theme folder that did not exist is asked again only
// once its base folder's time changes.
class IconThemeLookup {
public:
    IconThemeLookup(std::string theme, std::vector<std::string> baseFolders,
                    std::vector<std::string> pixmapFolders);
    ~IconThemeLookup();

    // The file of `name` for an icon of `size` logical pixels at `scale` device pixels each: in the theme
    // or the themes it inherits, then hicolor, then the other installed themes (Adwaita first, then by
    // name), then the pixmap folders. PNG before SVG before compressed SVG before XPM within a folder; a
    // folder that suits the size before the nearest that does not. A name that ends in ".png", ".svg" or
    // ".xpm" is looked up without it, as GLib does for desktop entries. None when no theme has it.
    std::optional<std::string> Find(const std::string& name, int size, int scale);

    // How many themes have been looked for so far, what the indexes kept hold, and how many folders have
    // been read (listed) so far.
    std::size_t ThemesLookedFor() const;
    std::int64_t IndexBytes() const;
    int FolderReads() const;

    static constexpr int kMaxThemesPerLookup = 17;
    static constexpr std::int64_t kMaxThemeIndexBytes = std::int64_t {8} * 1024 * 1024;
    static constexpr std::int64_t kMaxFolderIndexBytes = std::int64_t {8} * 1024 * 1024;

private:
    struct Walk;  // the themes one lookup has looked in, and how many more it may
    struct Place; // a folder of icons, what it held when last asked and when that was
    struct Base;  // a base folder's time, and how often it has changed
    const ThemeIndex* Index(const std::string& theme);
    std::optional<std::string> FindInTheme(const std::string& name, const std::string& theme, int size,
                                           int scale, int depth, Walk& walk);
    std::optional<std::string> LookupIn(const std::string& name, const std::string& theme,
                                        const ThemeIndex& index, int size, int scale);
    std::optional<std::string> FindInPixmaps(const std::string& name);
    ThemeFolder* Icons(const std::string& root, std::optional<std::size_t> base,
                       const std::function<std::vector<std::string>()>& folders, IconCacheUse cache);
    std::uint64_t BaseChanges(std::size_t base);
    const std::vector<std::string>& InstalledThemes();

    std::string m_theme;
    std::vector<std::string> m_baseFolders;
    std::vector<std::string> m_pixmapFolders;
    mutable std::mutex m_lock;
    std::map<std::string, std::optional<ThemeIndex>> m_indexes; // by theme name; none: no such theme
    std::int64_t m_indexBytes {0};
    std::map<std::string, Place> m_places; // by folder path
    std::vector<Base> m_bases;
    FolderIndexBudget m_folderBudget {kMaxFolderIndexBytes};
    std::uint64_t m_lookups {0};
    std::vector<std::string> m_installed;
    std::uint64_t m_installedAt {0}; // the sum of the base folders' changes when m_installed was listed
};

} // namespace mastline
