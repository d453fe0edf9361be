// DesktopFileIdTest.cpp: desktop file ids across data folders, on a fixture tree.
#include "platform/programs/DesktopFileId.h"

#include "platform/files/XdgFolders.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mastline {
namespace {

using testing::ScopedVariable;
using testing::TempDir;

class DesktopFileIdTest : public ::testing::Test {
protected:
    DesktopFileIdTest()
    {
        for (const char* file :
             {"home/applications/editor.desktop", "system/applications/editor.desktop",
              "system/applications/calc.desktop", "system/applications/kde/konsole.desktop",
              "system/applications/org-x/deep/tool.desktop", "other/applications/only-here.desktop",
              "system/outside.desktop"})
            Touch(file);
        std::filesystem::create_directories(m_dir.File("system/applications/folder.desktop"));
    }

    void Touch(const std::string& file) const
    {
        std::filesystem::create_directories(std::filesystem::path(m_dir.File(file)).parent_path());
        m_dir.Write(file, "[Desktop Entry]\n");
    }

    std::string Find(const std::string& id) const
    {
        const std::string found =
            FindDesktopFileId(id, {m_dir.File("home"), m_dir.File("system"), m_dir.File("other")});
        return found.empty() ? "" : found.substr(m_dir.Path().size() + 1);
    }

    TempDir m_dir;
};

TEST_F(DesktopFileIdTest, FindsTheFirstDataFolderHoldingTheId)
{
    struct Case {
        std::string Id;
        std::string Expected;
    };
    const std::vector<Case> cases {
        {"editor.desktop", "home/applications/editor.desktop"}, // the user's copy hides the system's
        {"calc.desktop", "system/applications/calc.desktop"},
        {"only-here.desktop", "other/applications/only-here.desktop"}, // a '-' that is no folder
        {"kde-konsole.desktop", "system/applications/kde/konsole.desktop"},
        {"org-x-deep-tool.desktop", "system/applications/org-x/deep/tool.desktop"}, // folders with '-'
        {"konsole.desktop", ""},
        {"missing.desktop", ""},
        {"folder.desktop", ""},      // a folder is no entry
        {"kde/konsole.desktop", ""}, // ids have no '/'
        {"..-outside.desktop", ""},  // nor parts that leave the applications folder
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.Id), c.Expected) << c.Id;
}

// Links that lead back to the applications folder under the names "a" and "a-a" reach it by a number of
// paths that grows exponentially with the parts of an id made of a's; the walk must search it once for
// each place in the id, however many paths lead there.
TEST(FindDesktopFileId, SearchesAFolderReachedByManyLinksOncePerPlaceInTheId)
{
    TempDir dir;
    const std::string applications = dir.File("data/applications");
    std::filesystem::create_directories(applications);
    std::filesystem::create_symlink(".", applications + "/a");
    std::filesystem::create_symlink(".", applications + "/a-a");
    dir.Write("data/applications/zz.desktop", "[Desktop Entry]\n");
    std::string id;
    for (int part = 0; part < 27; ++part)
        id += "a-";
    struct Case {
        std::string Id;
        std::string Expected;
    };
    const std::vector<Case> cases {
        {id + "zy.desktop", ""}, // every path is tried before the answer is none
        {id + "zz.desktop",
         applications + "/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/zz.desktop"},
    };
    for (const Case& c : cases) {
        std::size_t visits = 0;
        EXPECT_EQ(FindDesktopFileId(c.Id, {dir.File("data")}, visits), c.Expected) << c.Id;
        // The applications folder at the start and after each of the 27 dashes.
        EXPECT_LE(visits, 28u) << c.Id;
    }
}

TEST(XdgDataFolders, FollowTheBaseDirectoryDefaultsAndIgnoreRelativeFolders)
{
    struct Case {
        std::optional<std::string> DataHome;
        std::optional<std::string> DataDirs;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases {
        {std::nullopt, std::nullopt, {"/home/u/.local/share", "/usr/local/share/", "/usr/share/"}},
        {"/data/home", "/a:/b", {"/data/home", "/a", "/b"}},
        {"relative", "", {"/home/u/.local/share", "/usr/local/share/", "/usr/share/"}},
        {"", "/a::relative:/b", {"/home/u/.local/share", "/a", "/b"}},
    };
    ScopedVariable home("HOME", "/home/u");
    for (const Case& c : cases) {
        ScopedVariable dataHome("XDG_DATA_HOME", c.DataHome);
        ScopedVariable dataDirs("XDG_DATA_DIRS", c.DataDirs);
        EXPECT_EQ(XdgDataFolders(), c.Expected)
            << c.DataHome.value_or("-") << " " << c.DataDirs.value_or("-");
    }
}

} // namespace
} // namespace mastline
