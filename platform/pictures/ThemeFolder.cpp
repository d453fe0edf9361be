// ThemeFolder.cpp: the cache checked for age and shape before use; otherwise one readdir per folder.
#include "platform/pictures/ThemeFolder.h"

#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace mastline {

namespace {

std::int64_t ModifiedNs(const struct stat& status)
{
    return std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// The kind of icon file a name is, and the icon's name without its suffix.
std::optional<std::pair<std::string_view, IconFileKind>> IconFileName(std::string_view file)
{
    for (const IconFileKind kind : kIconFileKinds) {
        const std::string_view suffix = IconFileSuffix(kind);
        if (file.size() > suffix.size() && file.ends_with(suffix))
            return std::pair {file.substr(0, file.size() - suffix.size()), kind};
    }
    return std::nullopt;
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

std::string Joined(const std::string& root, const std::string& folder)
{
    return folder.empty() ? root : root + "/" + folder;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

FolderStamp StampOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    return {true, ModifiedNs(status), std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

ThemeFolder::ThemeFolder(std::string root, std::vector<std::string> folders, const FolderStamp& rootStamp,
                         IconCacheUse cache, FolderIndexBudget& budget)
    : m_root(std::move(root)), m_folders(std::move(folders)), m_budget(budget)
{
    if (cache == IconCacheUse::No || !OpenCache(rootStamp))
        ReadFolders();
}

ThemeFolder::~ThemeFolder()
{
    m_budget.Held -= m_heldBytes;
}

// As GTK does, a cache older than its theme folder is stale: an icon was added or removed after it was made.
bool ThemeFolder::OpenCache(const FolderStamp& rootStamp)
{
    const std::string path = m_root + "/icon-theme.cache";
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ModifiedNs(status) < rootStamp.ModifiedNs)
        return false;
    m_cacheFile = MappedFile::Open(path, kMaxIconCacheBytes);
    if (m_cacheFile)
        m_cache = IconCache::Read(m_cacheFile->Bytes());
    if (!m_cache) {
        m_cacheFile.reset();
        return false;
    }
    std::unordered_map<std::string_view, int> ours;
    for (std::size_t i = 0; i < m_folders.size(); ++i)
        ours.emplace(m_folders[i], int(i));
    for (const std::string& folder : m_cache->Folders()) {
        const auto found = ours.find(folder);
        m_folderOfCached.push_back(found == ours.end() ? -1 : found->second);
    }
    return true;
}

void ThemeFolder::ReadFolders()
{
    constexpr std::int64_t kNodeBytes = 64; // a map node, its hash and a small vector, roughly
    std::unordered_map<std::string, std::vector<IconImage>> names;
    std::int64_t held = 0;
    for (std::size_t i = 0; i < m_folders.size(); ++i) {
        ++m_budget.FolderReads;
        const std::unique_ptr<DIR, FolderCloser> folder(::opendir(Joined(m_root, m_folders[i]).c_str()));
        while (folder) {
            const dirent* entry = ::readdir(folder.get());
            if (!entry)
                break;
            const auto file = entry->d_type == DT_DIR ? std::nullopt : IconFileName(entry->d_name);
            if (!file)
                continue;
            auto [images, added] = names.try_emplace(std::string(file->first));
            if (added)
                held += kNodeBytes + std::int64_t(file->first.size());
            if (images->second.empty() || images->second.back().Folder != i) {
                images->second.push_back({std::uint16_t(i), 0});
                held += std::int64_t(sizeof(IconImage));
            }
            images->second.back().Kinds |= file->second;
            if (m_budget.Held + held > m_budget.Limit)
                return; // too many to keep: looked for one by one
        }
    }
    m_names = std::move(names);
    m_heldBytes = held;
    m_budget.Held += held;
}

std::vector<IconImage> ThemeFolder::Images(const std::string& name)
{
    if (m_cache) {
        if (std::optional<std::vector<IconImage>> cached = m_cache->Images(name)) {
            std::vector<IconImage> images;
            for (const IconImage& image : *cached) {
                if (const int folder = m_folderOfCached[image.Folder]; folder >= 0)
                    images.push_back({std::uint16_t(folder), image.Kinds});
            }
            return images;
        }
        m_cache.reset(); // broken on the way: trusted no longer
        m_cacheFile.reset();
        ReadFolders();
    }
    if (!m_names)
        return Probe(name);
    const auto found = m_names->find(name);
    return found == m_names->end() ? std::vector<IconImage> {} : found->second;
}

std::vector<IconImage> ThemeFolder::Probe(const std::string& name) const
{
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < m_folders.size(); ++i) {
        IconImage image {std::uint16_t(i), 0};
        for (const IconFileKind kind : kIconFileKinds) {
            if (IsRegularFile(Joined(m_root, m_folders[i]) + "/" + name + IconFileSuffix(kind)))
                image.Kinds |= kind;
        }
        if (image.Kinds)
            images.push_back(image);
    }
    return images;
}

} // namespace mastline
