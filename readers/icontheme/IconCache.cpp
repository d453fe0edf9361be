// IconCache.cpp: the cache's big-endian records read field by field, each offset checked against the size.
#include "readers/icontheme/IconCache.h"

#include <cstring>

namespace mastline {

namespace {

// Looks up icon names in a hash table kept as raw big-endian bytes. Read checks the header, the
// bucket table and the folder list once and copies the folder names out. Images then hashes a name
// to its bucket, follows that bucket's chain of entries and turns the matching entry's image list
// into folder numbers and kinds. Word, Half and Text give none for an offset outside the bytes,
// which the callers turn into a refusal unless an earlier range check already covers the read.
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kMaxFolders = 65536; // folder numbers are 16 bits wide
// The flags of an image in the cache.
constexpr std::uint16_t kCachedXpm = 1, kCachedSvg = 2, kCachedPng = 4;

// Big-endian reads that refuse to leave the bytes.
std::optional<std::uint32_t> Word(QByteArrayView bytes, std::uint64_t offset)
{
    // The sum is made in 64 bits, so an offset near 2^32 cannot wrap round to a small number and
    // pass.
    if (offset + 4 > std::uint64_t(bytes.size()))
        return std::nullopt;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

std::optional<std::uint16_t> Half(QByteArrayView bytes, std::uint64_t offset)
{
    if (offset + 2 > std::uint64_t(bytes.size()))
        return std::nullopt;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    return std::uint16_t(at[0] << 8 | at[1]);
}

// A NUL-terminated string that ends inside the bytes.
std::optional<std::string_view> Text(QByteArrayView bytes, std::uint32_t offset)
{
    if (offset >= std::uint64_t(bytes.size()))
        return std::nullopt;
    const char* start = bytes.data() + offset;
    // The search stops at the end of the bytes, so a string with no NUL is refused. The view given
    // back points into the bytes.
    const void* end = std::memchr(start, '\0', std::size_t(bytes.size() - offset));
    if (!end)
        return std::nullopt;
    return std::string_view(start, std::size_t(static_cast<const char*>(end) - start));
}

// The cache's bits differ from IconFileKind's: flags 5 (PNG and XPM) become kinds 1 | 8 = 9. Other
// bits are dropped, so the result may be 0.
std::uint8_t KindsOf(std::uint16_t flags)
{
    return std::uint8_t((flags & kCachedPng ? kPngIcon : 0) | (flags & kCachedSvg ? kSvgIcon : 0) |
                        (flags & kCachedXpm ? kXpmIcon : 0));
}

} // namespace

const char* IconFileSuffix(IconFileKind kind)
{
    switch (kind) {
    case kPngIcon:
        return ".png";
    case kSvgIcon:
        return ".svg";
    case kSvgzIcon:
        return ".svgz";
    case kXpmIcon:
        return ".xpm";
    }
    return "";
}

IconCache::IconCache(QByteArrayView bytes, std::uint32_t hashOffset, std::uint32_t buckets,
                     std::vector<std::string> folders)
    : m_bytes(bytes), m_hashOffset(hashOffset), m_buckets(buckets), m_folders(std::move(folders))
{
}

std::optional<IconCache> IconCache::Read(QByteArrayView bytes)
{
    const auto major = Half(bytes, 0), minor = Half(bytes, 2);
    const auto hashOffset = Word(bytes, 4), listOffset = Word(bytes, 8);
    if (!major || *major != 1 || *minor != 0 || !hashOffset || !listOffset)
        return std::nullopt;
    const auto buckets = Word(bytes, *hashOffset);
    // Zero buckets are refused because Images takes the hash modulo this count. The whole table
    // must fit, so whichever bucket Images picks lies inside the bytes.
    if (!buckets || *buckets == 0 ||
        *hashOffset + 4 + std::uint64_t(*buckets) * 4 > std::uint64_t(bytes.size()))
        return std::nullopt;
    const auto count = Word(bytes, *listOffset);
    // The count is limited before memory is reserved for it, and the whole offset list must fit,
    // so the loop can use each Word untested. The names those offsets lead to may still lie
    // outside.
    if (!count || *count > kMaxFolders ||
        *listOffset + 4 + std::uint64_t(*count) * 4 > std::uint64_t(bytes.size()))
        return std::nullopt;
    std::vector<std::string> folders;
    folders.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto folder = Text(bytes, *Word(bytes, *listOffset + 4 + std::uint64_t(i) * 4));
        if (!folder)
            return std::nullopt;
        folders.emplace_back(*folder);
    }
    return IconCache(bytes, *hashOffset, *buckets, std::move(folders));
}

std::uint32_t IconCache::NameHash(std::string_view name)
{
    if (name.empty())
        return 0;
    // GTK hashes `signed char`s: a byte past 127 adds a negative number.
    std::uint32_t hash = std::uint32_t(std::int32_t(static_cast<signed char>(name[0])));
    // Each step is hash * 31 plus the byte, wrapping at 32 bits: "ab" gives 97 * 31 + 98 = 3105.
    for (std::size_t i = 1; i < name.size(); ++i)
        hash = (hash << 5) - hash + std::uint32_t(std::int32_t(static_cast<signed char>(name[i])));
    return hash;
}

std::optional<std::vector<IconImage>> IconCache::Images(std::string_view name) const
{
    // The 4 skips the bucket count: hash 3105 with 10 buckets picks slot 5, at m_hashOffset + 24.
    const std::uint64_t bucket = m_hashOffset + 4 + std::uint64_t(NameHash(name) % m_buckets) * 4;
    std::optional<std::uint32_t> entry = Word(m_bytes, bucket);
    // Each entry takes 12 bytes of its own, so a chain longer than the bytes can hold goes round in a circle.
    for (std::int64_t steps = m_bytes.size() / 12 + 1; entry && *entry != kNone; --steps) {
        const auto next = Word(m_bytes, *entry), nameOffset = Word(m_bytes, std::uint64_t(*entry) + 4),
                   listOffset = Word(m_bytes, std::uint64_t(*entry) + 8);
        if (steps <= 0 || !next || !nameOffset || !listOffset)
            return std::nullopt;
        const auto entryName = Text(m_bytes, *nameOffset);
        if (!entryName)
            return std::nullopt;
        // Different names can share a bucket, so the name itself decides; kNone as the next entry
        // ends the chain.
        if (*entryName != name) {
            entry = next;
            continue;
        }
        const auto count = Word(m_bytes, *listOffset);
        // A name is in each folder once at most.
        if (!count || *count > m_folders.size() ||
            *listOffset + 4 + std::uint64_t(*count) * 8 > std::uint64_t(m_bytes.size()))
            return std::nullopt;
        std::vector<IconImage> images;
        images.reserve(*count);
        for (std::uint32_t i = 0; i < *count; ++i) {
            const std::uint64_t at = *listOffset + 4 + std::uint64_t(i) * 8;
            const std::uint16_t folder = *Half(m_bytes, at), flags = *Half(m_bytes, at + 2);
            if (folder >= m_folders.size())
                return std::nullopt;
            // An image with no known kind is left out, but its folder number has been checked by
            // then, so a bad one still refuses the whole lookup.
            if (const std::uint8_t kinds = KindsOf(flags))
                images.push_back({folder, kinds});
        }
        return images;
    }
    if (!entry)
        return std::nullopt;
    // The chain ended soundly without the name: an empty list, which callers can tell from the
    // none of a broken cache.
    return std::vector<IconImage> {};
}

} // namespace mastline
