// ThemeFolder.h: what one folder of icons holds (a theme's folder in one base folder, or a pixmaps folder),
// known from its icon cache or from reading each of its folders once.
#pragma once

#include "platform/pictures/MappedFile.h"
#include "readers/icontheme/IconCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace mastline {

// What stat says of a folder, enough to tell that it changed: an icon added or removed, or the cache
// written again (which also sets the theme folder's time).
struct FolderStamp {
    bool Exists {false};
    std::int64_t ModifiedNs {0};
    std::uint64_t Device {0};
    std::uint64_t Inode {0};
    bool operator==(const FolderStamp&) const = default;
};
// A path that is not a folder, or cannot be read, does not exist.
FolderStamp StampOf(const std::string& path);

// Shared by the ThemeFolders of one lookup: the bytes their names may hold between them, and a count of the
// folders read, which tests and the benchmark look at.
struct FolderIndexBudget {
    std::int64_t Limit {0};
    std::int64_t Held {0};
    int FolderReads {0};
};

enum class IconCacheUse { Yes, No };

class ThemeFolder {
public:
    // No icon cache larger than this is mapped: GTK's largest themes' caches are a few MiB.
    static constexpr std::int64_t kMaxIconCacheBytes = std::int64_t {32} * 1024 * 1024;

    // The icons of `folders` under `root` (relative to it, "" for root itself; a theme's folders in its
    // order), whose own stamp is `rootStamp`. With IconCacheUse::Yes, root's icon-theme.cache is used when
    // it is a regular file no larger than the bound, not older than root, and holds together; otherwise each
    // folder is read once and its names kept. Should the names not fit in the budget, each lookup looks for
    // the files one by one instead. Not safe to share between threads: its owner locks.
    ThemeFolder(std::string root, std::vector<std::string> folders, const FolderStamp& rootStamp,
                IconCacheUse cache, FolderIndexBudget& budget);
    ~ThemeFolder();
    ThemeFolder(const ThemeFolder&) = delete;
    ThemeFolder& operator=(const ThemeFolder&) = delete;

    // Where `name` is, with folders numbered as in `folders`. A cache found broken on the way is dropped
    // and the folders are read in its place.
    std::vector<IconImage> Images(const std::string& name);
    bool UsesCache() const { return m_cache.has_value(); }

private:
    bool OpenCache(const FolderStamp& rootStamp);
    void ReadFolders();
    std::vector<IconImage> Probe(const std::string& name) const;

    std::string m_root;
    std::vector<std::string> m_folders;
    FolderIndexBudget& m_budget;
    std::unique_ptr<const MappedFile> m_cacheFile;
    std::optional<IconCache> m_cache;
    std::vector<int> m_folderOfCached; // the cache's folder numbers as ours; -1 for one the theme lacks
    std::optional<std::unordered_map<std::string, std::vector<IconImage>>> m_names; // none: probe instead
    std::int64_t m_heldBytes {0};
};

} // namespace mastline
