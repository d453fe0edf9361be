// IconThemeTest.cpp: icon names found as the Icon Theme Specification says, in a fixture tree of themes.
#include "platform/pictures/IconTheme.h"

#include "platform/pictures/QtPictures.h"
#include "tests/pictures/IconFixtures.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mastline {
namespace {

// Two base folders (a user's and the system's), each with some of the themes "fixture" (which inherits
// "parent"), "parent" (which inherits "fixture" back, a circle) and "hicolor", two other installed themes
// ("Aardvark", which sorts before "Adwaita"), a folder without an index, and a pixmap folder.
class IconThemeTest : public ::testing::Test {
protected:
    IconThemeTest()
    {
        Put("system/fixture/index.theme", "[Icon Theme]\nName=Fixture\nInherits=parent\n"
                                          "Directories=16x16/apps,48x48/apps,scalable/apps,48x48@2/apps\n"
                                          "[16x16/apps]\nSize=16\nType=Fixed\n"
                                          "[48x48/apps]\nSize=48\nType=Fixed\n"
                                          "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n"
                                          "[48x48@2/apps]\nSize=48\nScale=2\nType=Fixed\n");
        Put("system/parent/index.theme", "[Icon Theme]\nInherits=fixture,../escape\nDirectories=48x48/apps\n"
                                         "[48x48/apps]\nSize=48\n");
        Put("system/hicolor/index.theme",
            "[Icon Theme]\nDirectories=32x32/apps,48x48/apps\n"
            "[32x32/apps]\nSize=32\nType=Fixed\n[48x48/apps]\nSize=48\nType=Fixed\n");
        for (const char* other : {"system/Adwaita/index.theme", "user/Aardvark/index.theme"})
            Put(other, "[Icon Theme]\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\n");
        for (const char* file : {"system/fixture/48x48/apps/exact.png",
                                 "system/fixture/16x16/apps/small-only.png",
                                 "system/fixture/scalable/apps/scalable.svg",
                                 "system/fixture/16x16/apps/scalable.png",
                                 "system/fixture/48x48@2/apps/doubled.png",
                                 "system/fixture/48x48/apps/doubled.png",
                                 "system/fixture/48x48/apps/both.svg",
                                 "system/fixture/48x48/apps/both.png",
                                 "system/parent/48x48/apps/inherited.png",
                                 "system/parent/48x48/apps/parent-and-hicolor.png",
                                 "system/hicolor/48x48/apps/parent-and-hicolor.png",
                                 "system/hicolor/32x32/apps/hicolor.png",
                                 "system/fixture/16x16/apps/theme-before-parent.png",
                                 "system/parent/48x48/apps/theme-before-parent.png",
                                 "user/fixture/48x48/apps/users-own.png",
                                 "pixmaps/unthemed.xpm",
                                 "system/escape/48x48/apps/escaped.png",
                                 "system/Adwaita/48x48/apps/in-two-others.png",
                                 "user/Aardvark/48x48/apps/in-two-others.png",
                                 "user/Aardvark/48x48/apps/only-aardvark.png",
                                 "system/hicolor/48x48/apps/hicolor-and-other.png",
                                 "system/Adwaita/48x48/apps/hicolor-and-other.png",
                                 "system/Adwaita/48x48/apps/other-and-pixmaps.png",
                                 "pixmaps/other-and-pixmaps.png",
                                 "system/fixture/scalable/apps/compressed.svgz",
                                 "system/fixture/scalable/apps/plain-and-compressed.svgz",
                                 "system/fixture/scalable/apps/plain-and-compressed.svg"})
            Put(file, "x");
    }
    void Put(const std::string& file, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_root.File(file)).parent_path());
        m_root.Write(file, bytes);
    }
    std::string Found(const std::string& name, int scale = 1)
    {
        IconThemeLookup lookup("fixture", {m_root.File("user"), m_root.File("system")},
                               {m_root.File("pixmaps")});
        const auto file = lookup.Find(name, 48, scale);
        return file ? file->substr(m_root.Path().size() + 1) : "(none)";
    }

    testing::TempDir m_root;
};

TEST_F(IconThemeTest, LooksInTheThemeItsParentsHicolorTheOtherThemesThenThePixmaps)
{
    const struct {
        const char* Name;
        int Scale;
        const char* File;
    } cases[] = {
        {"exact", 1, "system/fixture/48x48/apps/exact.png"},
        {"small-only", 1, "system/fixture/16x16/apps/small-only.png"},
        {"scalable", 1, "system/fixture/scalable/apps/scalable.svg"},
        {"doubled", 1, "system/fixture/48x48/apps/doubled.png"},
        {"doubled", 2, "system/fixture/48x48@2/apps/doubled.png"},
        {"exact", 2, "system/fixture/48x48/apps/exact.png"},
        {"both", 1, "system/fixture/48x48/apps/both.png"},
        {"inherited", 1, "system/parent/48x48/apps/inherited.png"},
        {"parent-and-hicolor", 1, "system/parent/48x48/apps/parent-and-hicolor.png"},
        {"hicolor", 1, "system/hicolor/32x32/apps/hicolor.png"},
        {"theme-before-parent", 1, "system/fixture/16x16/apps/theme-before-parent.png"},
        {"users-own", 1, "user/fixture/48x48/apps/users-own.png"},
        {"unthemed", 1, "pixmaps/unthemed.xpm"},
        {"escaped", 1, "(none)"},
        {"in-two-others", 1, "system/Adwaita/48x48/apps/in-two-others.png"},
        {"only-aardvark", 1, "user/Aardvark/48x48/apps/only-aardvark.png"},
        {"hicolor-and-other", 1, "system/hicolor/48x48/apps/hicolor-and-other.png"},
        {"other-and-pixmaps", 1, "system/Adwaita/48x48/apps/other-and-pixmaps.png"},
        {"compressed", 1, "system/fixture/scalable/apps/compressed.svgz"},
        {"plain-and-compressed", 1, "system/fixture/scalable/apps/plain-and-compressed.svg"},
        {"exact.png", 1, "system/fixture/48x48/apps/exact.png"},
        {"scalable.svg", 1, "system/fixture/scalable/apps/scalable.svg"},
        {"unthemed.xpm", 1, "pixmaps/unthemed.xpm"},
        {"compressed.svgz", 1, "(none)"}, // GLib drops only the three suffixes
        {"nowhere", 1, "(none)"},
        {"../fixture/48x48/apps/exact", 1, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.Name, c.Scale), c.File) << c.Name << " at " << c.Scale;
}

// A theme that inherits 300 others: a lookup that misses looks in no more themes than the bound, in the
// order the theme names them, and hicolor is still looked in after them; the indexes kept stay within
// their own bound however many themes there are.
TEST(IconThemeLookupBounds, ABroadThemeIsLookedInOnlyAsFarAsTheBound)
{
    testing::TempDir root;
    const auto put = [&](const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(root.File(file)).parent_path());
        root.Write(file, bytes);
    };
    constexpr int kParents = 300;
    std::string inherits;
    for (int i = 0; i < kParents; ++i) {
        const std::string parent = "parent" + std::to_string(i);
        inherits += (i ? "," : "") + parent;
        put(parent + "/index.theme", "[Icon Theme]\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\n");
        put(parent + "/48x48/apps/in-" + parent + ".png", "x");
    }
    put("broad/index.theme",
        "[Icon Theme]\nInherits=" + inherits + "\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\n");
    put("hicolor/index.theme", "[Icon Theme]\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\n");
    put("hicolor/48x48/apps/in-hicolor.png", "x");

    IconThemeLookup lookup("broad", {root.File("")}, {});
    constexpr int kBound = IconThemeLookup::kMaxThemesPerLookup;
    EXPECT_FALSE(lookup.Find("missing", 48, 1));
    EXPECT_LE(lookup.ThemesLookedFor(), std::size_t(kBound)) << "a miss read the index of every parent";
    EXPECT_GE(lookup.ThemesLookedFor(), std::size_t(kBound)) << "the bound itself was not used up";
    const struct {
        std::string Name;
        bool Found;
    } cases[] = {
        {"in-parent0", true},
        {"in-parent" + std::to_string(kBound - 3), true}, // the last parent within the bound, hicolor aside
        {"in-parent" + std::to_string(kBound - 2), false},
        {"in-parent" + std::to_string(kParents - 1), false},
        {"in-hicolor", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup.Find(c.Name, 48, 1).has_value(), c.Found) << c.Name;
    EXPECT_LE(lookup.ThemesLookedFor(), std::size_t(kBound)) << "later lookups went further";
    EXPECT_GT(lookup.IndexBytes(), 0);
    EXPECT_LE(lookup.IndexBytes(), IconThemeLookup::kMaxThemeIndexBytes);
}

// Thirteen themes of 4096 long folder names each, about 690 KB an index, within the bound of themes a
// lookup looks in: once the indexes kept reach their bound, the thirteenth counts as none.
TEST(IconThemeLookupBounds, TheIndexesKeptStayWithinTheirBound)
{
    testing::TempDir root;
    const auto put = [&](const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(root.File(file)).parent_path());
        root.Write(file, bytes);
    };
    std::string folders, groups;
    for (int i = 0; i < 4096; ++i) {
        const std::string folder = std::string(100, 'f') + "-" + std::to_string(i) + "/apps";
        folders += (i ? "," : "") + folder;
        groups += "[" + folder + "]\nSize=48\n";
    }
    std::string inherits;
    for (int i = 0; i < 12; ++i)
        inherits += (i ? "," : "") + ("deep" + std::to_string(i));
    put("wide/index.theme",
        "[Icon Theme]\nInherits=" + inherits + "\nDirectories=" + folders + "\n" + groups);
    for (int i = 0; i < 12; ++i)
        put("deep" + std::to_string(i) + "/index.theme",
            "[Icon Theme]\nDirectories=" + folders + "\n" + groups);
    put("deep10/" + std::string(100, 'f') + "-0/apps/kept.png", "x");
    put("deep11/" + std::string(100, 'f') + "-0/apps/last.png", "x");
    IconThemeLookup lookup("wide", {root.File("")}, {});
    EXPECT_FALSE(lookup.Find("missing", 48, 1));
    EXPECT_GT(lookup.IndexBytes(), IconThemeLookup::kMaxThemeIndexBytes / 2)
        << "the fixture is too small to tell";
    EXPECT_LE(lookup.IndexBytes(), IconThemeLookup::kMaxThemeIndexBytes);
    EXPECT_TRUE(lookup.Find("kept", 48, 1)) << "a theme within the bound was dropped";
    EXPECT_FALSE(lookup.Find("last", 48, 1)) << "a theme past the bound was kept";
}

TEST(ReadThemeIndex, TakesWhatTheSpecificationDefinesAndDropsWhatCouldEscape)
{
    const auto index =
        ReadThemeIndex("[Icon Theme]\nInherits=a,/etc,..,b\n"
                       "Directories=plain,fixed,scaled,../../up,nosize,missing\n"
                       "ScaledDirectories=double\n"
                       "[plain]\nSize=24\n[fixed]\nSize=16\nType=Fixed\n"
                       "[scaled]\nSize=48\nType=Scalable\nMinSize=16\nMaxSize=256\n"
                       "[../../up]\nSize=48\n[nosize]\nType=Fixed\n[double]\nSize=32\nScale=2\n");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->Inherits, (std::vector<std::string> {"a", "b"}));
    ASSERT_EQ(index->Directories.size(), 4u);
    const ThemeDirectory& plain = index->Directories[0];
    EXPECT_EQ(plain.Type, ThemeDirectoryType::Threshold);
    EXPECT_TRUE(plain.MatchesSize(22, 1) && plain.MatchesSize(26, 1) && !plain.MatchesSize(27, 1));
    EXPECT_EQ(plain.SizeDistance(48, 1), 48 - 26);
    const ThemeDirectory& scaled = index->Directories[2];
    EXPECT_TRUE(scaled.MatchesSize(16, 1) && scaled.MatchesSize(256, 1) && !scaled.MatchesSize(257, 1));
    EXPECT_EQ(scaled.SizeDistance(8, 1), 8);
    const ThemeDirectory& doubled = index->Directories[3];
    EXPECT_EQ(doubled.Folder, "double");
    EXPECT_TRUE(doubled.MatchesSize(32, 2) && !doubled.MatchesSize(32, 1));
    EXPECT_EQ(doubled.SizeDistance(48, 1), (32 - 2) * 2 - 48) << "to the threshold's edge, in device pixels";

    EXPECT_FALSE(ReadThemeIndex("[Other]\nDirectories=a\n"));
    EXPECT_FALSE(ReadThemeIndex("not a key file"));
}

// An icon name through the Pictures service: the theme's file made at the shown size; a name in no theme
// is a failure that names it.
TEST_F(IconThemeTest, AnIconNameBecomesItsThemesPicture)
{
    Put("system/fixture/48x48/apps/red.png",
        testing::Encode(testing::SolidImage(48, Qt::red), "PNG").toStdString());
    Put("system/fixture/48x48@2/apps/red.png",
        testing::Encode(testing::SolidImage(96, Qt::blue), "PNG").toStdString());
    QtPictures pictures("fixture", {m_root.File("user"), m_root.File("system")}, {m_root.File("pixmaps")});
    for (const auto& [ratio, colour] :
         {std::pair {1.0, QColor(Qt::red)}, std::pair {2.0, QColor(Qt::blue)}}) {
        PictureLoad load = pictures.LoadIcon("red", {48, ratio});
        ASSERT_TRUE(std::holds_alternative<PicturePtr>(load)) << std::get<PictureLoadFailure>(load).Reason;
        const PicturePtr& picture = std::get<PicturePtr>(load);
        EXPECT_EQ(picture->Image().size(), QSize(48, 48) * ratio);
        EXPECT_EQ(picture->Image().pixelColor(5, 5), colour) << ratio;
        EXPECT_EQ(picture->Origin().Path, "red");
    }
    PictureLoad missing = pictures.LoadIcon("no-such-icon", {});
    ASSERT_TRUE(std::holds_alternative<PictureLoadFailure>(missing));
    EXPECT_EQ(std::get<PictureLoadFailure>(missing).Reason, "icon no-such-icon is in no icon theme");
}

} // namespace
} // namespace mastline
