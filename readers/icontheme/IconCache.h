// IconCache.h: reads a theme's icon-theme.cache (the GTK icon cache format) in place, trusting no offset.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// The kinds of file an icon may have in a folder, as bits, in the order they are preferred.
enum IconFileKind : std::uint8_t { kPngIcon = 1, kSvgIcon = 2, kSvgzIcon = 4, kXpmIcon = 8 };
inline constexpr IconFileKind kIconFileKinds[] = {kPngIcon, kSvgIcon, kSvgzIcon, kXpmIcon};
// The file name ending of each kind.
const char* IconFileSuffix(IconFileKind kind);

// Where an icon is: a folder (by its place in a list of folders) and the kinds of file it has there.
struct IconImage {
    std::uint16_t Folder {0};
    std::uint8_t Kinds {0};
    bool operator==(const IconImage&) const = default;
};

// A view of a cache's bytes, which must outlive it. The header (version 1.0) and the folder list are
// checked when it is read; everything else as each lookup reaches it, so that a lookup touches only the
// pages it needs. GTK's caches hold no compressed SVG: such icons are not in them.
class IconCache {
public:
    // None when the bytes are not a cache this reader knows, or its folder list leaves the bytes.
    static std::optional<IconCache> Read(QByteArrayView bytes);

    // The folders the cache names, relative to its theme folder, in the cache's order.
    const std::vector<std::string>& Folders() const { return m_folders; }

    // Where the cache says `name` is (empty: nowhere). None when the way to it is broken: an offset outside
    // the bytes, a chain that never ends, a folder number past the list. Such a cache is not to be trusted.
    std::optional<std::vector<IconImage>> Images(std::string_view name) const;

    // The hash GTK's cache writer files names by (over signed bytes, as it does).
    static std::uint32_t NameHash(std::string_view name);

private:
    IconCache(QByteArrayView bytes, std::uint32_t hashOffset, std::uint32_t buckets,
              std::vector<std::string> folders);

    QByteArrayView m_bytes;
    std::uint32_t m_hashOffset {0};
    std::uint32_t m_buckets {0};
    std::vector<std::string> m_folders;
};

} // namespace mastline
