// IconTheme.h: icon names looked up in the user's icon theme, its parents and hicolor, as the freedesktop
// Icon Theme Specification lays down.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mastline {

enum class ThemeDirectoryType { Fixed, Scalable, Threshold };

// One folder of a theme, as its index.theme describes it.
struct ThemeDirectory {
    std::string Folder; // relative to the theme, e.g. "48x48/apps"
    ThemeDirectoryType Type {ThemeDirectoryType::Threshold};
    int Size {0};
    int Scale {1};
    int MinSize {0};
    int MaxSize {0};
    int Threshold {2};

    bool MatchesSize(int size, int scale) const;
    // How far the folder's icons are from size at scale, in device pixels; 0 when they suit it.
    int SizeDistance(int size, int scale) const;
};

struct ThemeIndex {
    std::vector<std::string>
        Inherits; // the parents, in order; names that could leave the theme folder dropped
    std::vector<ThemeDirectory> Directories;
};

// Reads an index.theme (a desktop-entry style key file, read with GLib). None when it is not a key file or
// has no [Icon Theme] group. Folders without a Size, and folders past the 4096th, are left out.
std::optional<ThemeIndex> ReadThemeIndex(QByteArrayView text);

// The folders icons are looked for in: $HOME/.icons, then each data folder's "icons" (XDG_DATA_HOME first,
// then XDG_DATA_DIRS, or their defaults).
std::vector<std::string> IconBaseFolders();
// Where icons outside any theme lie: each data folder's "pixmaps", as /usr/share/pixmaps.
std::vector<std::string> PixmapFolders();

// Finds the file of an icon name. Safe to use from several threads at once: each theme's index is read
// once, on first use (an index.theme over 1 MiB, or not a regular file, counts as no theme, and is not read),
// and kept. A lookup looks in at most kMaxThemesPerLookup themes in all, the user's theme and the parents it
// inherits, however broad or deep, then hicolor, for which one is always left; never round in a circle.
// The indexes kept hold at most kMaxThemeIndexBytes between them, an eighth of the picture budget: a theme
// whose index would go past that counts as no theme.
class IconThemeLookup {
public:
    IconThemeLookup(std::string theme, std::vector<std::string> baseFolders,
                    std::vector<std::string> pixmapFolders);

    // The file of `name` for an icon of `size` logical pixels at `scale` device pixels each: in the theme
    // or the themes it inherits, then hicolor, then the pixmap folders. PNG before SVG before XPM within a
    // folder; a folder that suits the size before the nearest that does not. None when no theme has it.
    std::optional<std::string> Find(const std::string& name, int size, int scale);

    // How many themes have been looked for so far, and what the indexes kept hold.
    std::size_t ThemesLookedFor() const;
    std::int64_t IndexBytes() const;

    static constexpr int kMaxThemesPerLookup = 17;
    static constexpr std::int64_t kMaxThemeIndexBytes = 8 * 1024 * 1024;

private:
    struct Walk; // the themes one lookup has looked in, and how many more it may
    const ThemeIndex* Index(const std::string& theme);
    std::optional<std::string> FindInTheme(const std::string& name, const std::string& theme, int size,
                                           int scale, int depth, Walk& walk);
    std::optional<std::string> LookupIn(const std::string& name, const std::string& theme,
                                        const ThemeIndex& index, int size, int scale) const;

    std::string m_theme;
    std::vector<std::string> m_baseFolders;
    std::vector<std::string> m_pixmapFolders;
    mutable std::mutex m_lock;
    std::map<std::string, std::optional<ThemeIndex>> m_indexes; // by theme name; none: no such theme
    std::int64_t m_indexBytes {0};
};

// The user's icon theme: Qt's (which knows the desktop's), or where Qt has only hicolor, the one GTK's
// settings.ini names, else "hicolor". Asks Qt, so it belongs on the GUI thread.
std::string UserIconTheme();

} // namespace mastline
