// ThemeIndex.h: what a theme's index.theme says, where themes are installed, and which the user chose.
#pragma once

#include <QByteArrayView>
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

// The folders icons are looked for in: the home folder's .icons, then each XDG data folder's "icons", in the
// data folders' order.
std::vector<std::string> IconBaseFolders();
// Where icons outside any theme lie: each data folder's "pixmaps", as /usr/share/pixmaps.
std::vector<std::string> PixmapFolders();

// The user's icon theme: Qt's (which knows the desktop's), or where Qt has only hicolor, the one GTK's
// settings.ini names, else "hicolor". Asks Qt, so it belongs on the GUI thread.
std::string UserIconTheme();

// A name that stays one folder below its base: no separator, not "." or "..".
bool IsPlainName(const std::string& name);

} // namespace mastline
