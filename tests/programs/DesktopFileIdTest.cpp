// DesktopFileIdTest.cpp: desktop file ids across data folders, on a fixture tree.
#include "platform/programs/DesktopFileId.h"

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
