// IconCacheTest.cpp: theme lookups from real icon caches (made by gtk-update-icon-cache), from the folders
// when a cache is stale or broken, and what a lookup keeps until a theme folder changes.
#include "readers/icontheme/IconCache.h"

#include "platform/pictures/IconTheme.h"
#include "tests/support/TempDir.h"

#include <QByteArray>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace mastline {
namespace {

namespace fs = std::filesystem;

// A theme "cached" of two folders in one base folder, with icons in both.
class IconCacheTest : public ::testing::Test {
protected:
    IconCacheTest()
    {
        Put("cached/index.theme", "[Icon Theme]\nDirectories=48x48/apps,scalable/apps\n"
                                  "[48x48/apps]\nSize=48\nType=Fixed\n"
                                  "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
        for (const char* file : {"cached/48x48/apps/both.png", "cached/48x48/apps/both.svg",
                                 "cached/scalable/apps/drawn.svg", "cached/48x48/apps/old.xpm"})
            Put(file, "x");
    }
    void Put(const std::string& file, const std::string& bytes)
    {
        fs::create_directories(fs::path(m_root.File(file)).parent_path());
        m_root.Write(file, bytes);
    }
    std::string Theme() const { return m_root.File("cached"); }
    std::string CachePath() const { return Theme() + "/icon-theme.cache"; }
    void MakeCache() const
    {
        const std::string command = "gtk-update-icon-cache --force --quiet '" + Theme() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << "needs gtk-update-icon-cache (scripts/install-deps)";
    }
    // The theme folder's time set against its cache's: an icon added after the cache was made shows only
    // when the cache is older than its folder.
    void SetFolderTime(std::chrono::seconds fromCache) const
    {
        fs::last_write_time(Theme(), fs::last_write_time(CachePath()) + fromCache);
    }
    QByteArray Cache() const { return QByteArray::fromStdString(m_root.Read("cached/icon-theme.cache")); }
    void WriteCache(const QByteArray& bytes) const
    {
        m_root.Write("cached/icon-theme.cache", bytes.toStdString());
        SetFolderTime(std::chrono::seconds(-10));
    }
    IconThemeLookup Lookup() const { return IconThemeLookup("cached", {m_root.Path()}, {}); }
    std::string Found(IconThemeLookup& lookup, const std::string& name) const
    {
        const auto file = lookup.Find(name, 48, 1);
        return file ? file->substr(Theme().size() + 1) : "(none)";
    }

    testing::TempDir m_root;
};

std::uint32_t WordAt(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void SetWordAt(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// Where the cache keeps the entry of `name`: the first entry of its hash bucket.
qsizetype EntryOf(const QByteArray& cache, const std::string& name)
{
    const std::uint32_t hash = WordAt(cache, 4);
    const std::uint32_t buckets = WordAt(cache, hash);
    return WordAt(cache, hash + 4 + 4 * (IconCache::NameHash(name) % buckets));
}

TEST_F(IconCacheTest, ReadsWhatGtksCacheWriterWrote)
{
    MakeCache();
    const QByteArray bytes = Cache();
    const auto cache = IconCache::Read(bytes);
    ASSERT_TRUE(cache);
    const std::vector<std::string>& folders = cache->Folders();
    const auto folder = [&](const std::string& name) {
        return std::uint16_t(std::find(folders.begin(), folders.end(), name) - folders.begin());
    };
    ASSERT_LT(folder("48x48/apps"), folders.size());
    ASSERT_LT(folder("scalable/apps"), folders.size());
    const struct {
        std::string Name;
        std::vector<IconImage> Images;
    } cases[] = {
        {"both", {{folder("48x48/apps"), kPngIcon | kSvgIcon}}},
        {"drawn", {{folder("scalable/apps"), kSvgIcon}}},
        {"old", {{folder("48x48/apps"), kXpmIcon}}},
        {"absent", {}},
        {"bot", {}},
    };
    for (const auto& c : cases) {
        const auto images = cache->Images(c.Name);
        ASSERT_TRUE(images) << c.Name;
        EXPECT_EQ(*images, c.Images) << c.Name;
    }
}

// Every field a hostile cache could bend: the cache is refused when it is read, or the lookup that meets the
// broken part says so; nothing is read outside the bytes (the address sanitizer of the fuzz ring also
// watches this).
TEST_F(IconCacheTest, RefusesABrokenCache)
{
    MakeCache();
    const QByteArray good = Cache();
    const qsizetype entry = EntryOf(good, "both");
    ASSERT_GT(entry, 0);
    const qsizetype imageList = WordAt(good, entry + 8);
    const struct {
        const char* What;
        std::function<void(QByteArray&)> Spoil;
        bool ReadRefuses;
    } cases[] = {
        {"cut inside the header", [](QByteArray& b) { b.truncate(10); }, true},
        {"version 2", [](QByteArray& b) { b[1] = 2; }, true},
        {"hash table past the end", [](QByteArray& b) { SetWordAt(b, 4, std::uint32_t(b.size())); }, true},
        {"no buckets", [](QByteArray& b) { SetWordAt(b, WordAt(b, 4), 0); }, true},
        {"more buckets than bytes", [](QByteArray& b) { SetWordAt(b, WordAt(b, 4), 0x40000000); }, true},
        {"folder list past the end", [](QByteArray& b) { SetWordAt(b, 8, 0xFFFFFFF0); }, true},
        {"folder name past the end",
         [](QByteArray& b) { SetWordAt(b, WordAt(b, 8) + 4, std::uint32_t(b.size())); }, true},
        {"cut inside a folder name", [](QByteArray& b) { b.truncate(WordAt(b, WordAt(b, 8) + 4) + 3); },
         true},
        {"entry past the end",
         [&](QByteArray& b) {
             const std::uint32_t hash = WordAt(b, 4);
             SetWordAt(b, hash + 4 + 4 * (IconCache::NameHash("both") % WordAt(b, hash)), 0x7FFFFFF0);
         },
         false},
        {"chain round in a circle (the name made empty)",
         [&](QByteArray& b) {
             SetWordAt(b, entry + 4, 0);
             SetWordAt(b, entry, static_cast<std::uint32_t>(entry)); // an offset in a small file
         },
         false},
        {"name past the end", [&](QByteArray& b) { SetWordAt(b, entry + 4, std::uint32_t(b.size())); },
         false},
        {"more images than folders (each in the first)",
         [&](QByteArray& b) {
             SetWordAt(b, imageList, 3);
             for (int image = 1; image < 3; ++image)
                 SetWordAt(b, imageList + 4 + 8 * qsizetype {image}, 0x00000004);
         },
         false},
        {"images past the end", [&](QByteArray& b) { SetWordAt(b, imageList, 0x10000000); }, false},
        {"folder number past the list", [&](QByteArray& b) { b[imageList + 4] = char(0x7F); }, false},
        {"cut inside the image list", [&](QByteArray& b) { b.truncate(imageList + 6); }, true},
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        c.Spoil(bytes);
        const auto cache = IconCache::Read(bytes);
        EXPECT_EQ(!cache, c.ReadRefuses) << c.What;
        if (cache) {
            EXPECT_FALSE(cache->Images("both")) << c.What;
        }
    }
}

// What the lookup believes: the cache while it is not older than its folder and holds together, else the
// folders. "late" is added after the cache was made, so only the folders know it.
TEST_F(IconCacheTest, UsesTheCacheOnlyWhenItIsFreshAndWhole)
{
    MakeCache();
    const QByteArray good = Cache();
    const qsizetype entry = EntryOf(good, "both");
    Put("cached/48x48/apps/late.png", "x");
    const struct {
        const char* What;
        std::function<void()> Prepare;
        bool FromCache;
    } cases[] = {
        {"a fresh cache", [&] { SetFolderTime(std::chrono::seconds(0)); }, true},
        {"a stale cache", [&] { SetFolderTime(std::chrono::seconds(10)); }, false},
        {"a truncated cache", [&] { WriteCache(good.first(good.size() / 2)); }, false},
        {"a hostile entry",
         [&] {
             QByteArray bytes = good;
             SetWordAt(bytes, entry + 4, 0xFFFFFF00);
             WriteCache(bytes);
         },
         false},
        {"no cache", [&] { fs::remove(CachePath()); }, false},
    };
    for (const auto& c : cases) {
        c.Prepare();
        IconThemeLookup lookup = Lookup();
        EXPECT_EQ(Found(lookup, "both"), "48x48/apps/both.png") << c.What;
        EXPECT_EQ(Found(lookup, "drawn"), "scalable/apps/drawn.svg") << c.What;
        EXPECT_EQ(Found(lookup, "late"), c.FromCache ? "(none)" : "48x48/apps/late.png") << c.What;
        // Two theme folders read besides the base folder's listing of the installed themes.
        EXPECT_EQ(lookup.FolderReads() > 1, !c.FromCache) << c.What << ": " << lookup.FolderReads();
        WriteCache(good);
    }
}

// A miss, and a hit, cost no folder read the second time; an icon added later shows once its theme folder's
// time changes, as installing one does (its cache is written again, or the folder itself changes).
TEST_F(IconCacheTest, RemembersWhatItFoundUntilTheThemeFolderChanges)
{
    for (const bool cached : {false, true}) {
        // An hour back, so that writing the cache again (which sets the folder's time to the second)
        // shows as a change.
        if (cached) {
            MakeCache();
            fs::last_write_time(CachePath(), fs::last_write_time(CachePath()) - std::chrono::hours(1));
        }
        fs::last_write_time(Theme(), fs::last_write_time(Theme()) - std::chrono::hours(1));
        IconThemeLookup lookup = Lookup();
        EXPECT_EQ(Found(lookup, "arrives"), "(none)");
        EXPECT_EQ(Found(lookup, "both"), "48x48/apps/both.png");
        const int reads = lookup.FolderReads();
        EXPECT_EQ(Found(lookup, "arrives"), "(none)");
        EXPECT_EQ(Found(lookup, "both"), "48x48/apps/both.png");
        EXPECT_EQ(lookup.FolderReads(), reads) << "a lookup read the folders again (cache: " << cached << ")";

        Put("cached/48x48/apps/arrives.png", "x"); // its own folder changes, not the theme's
        EXPECT_EQ(Found(lookup, "arrives"), "(none)") << "the theme folder has not changed yet";
        if (cached)
            MakeCache();
        else
            fs::last_write_time(Theme(), fs::last_write_time(Theme()) + std::chrono::minutes(1));
        EXPECT_EQ(Found(lookup, "arrives"), "48x48/apps/arrives.png") << "cache: " << cached;
        EXPECT_EQ(lookup.FolderReads() > reads, !cached) << "cache: " << cached;
        fs::remove(m_root.File("cached/48x48/apps/arrives.png"));
    }
}

} // namespace
} // namespace mastline
