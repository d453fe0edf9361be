// SettingsFolderTest.cpp: the current, a given and the user's settings folder, and the faults of each.
#include "settings/SettingsFolder.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mastline {
namespace {

using testing::CurrentDirGuard;
using testing::FileNames;
using testing::TempDir;

bool Mentions(const FolderChoice& choice, const std::string& words)
{
    return choice.Folder.empty() && choice.Problem.find(words) != std::string::npos;
}

TEST(SettingsFolder, TheCurrentDirectoryWithItsLinksResolved)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    std::filesystem::create_directory_symlink(dir.File("real"), dir.File("link"));
    const CurrentDirGuard inside(dir.File("link"));
    const FolderChoice choice = CurrentFolder();
    EXPECT_EQ(choice.Folder, std::filesystem::canonical(dir.File("real")).string());
    EXPECT_EQ(choice.Problem, "");
    EXPECT_FALSE(choice.CreateOnSave);
}

// Started in a folder that was removed, the bar must not fall back to "" and so to the root folder.
TEST(SettingsFolder, ARemovedCurrentDirectoryIsAProblemAndNoOtherFolder)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("gone"));
    const CurrentDirGuard inside(dir.File("gone"));
    std::filesystem::remove(dir.File("gone"));
    const FolderChoice choice = CurrentFolder();
    EXPECT_TRUE(Mentions(choice, "The current directory cannot be found")) << choice.Problem;
    EXPECT_TRUE(Mentions(choice, "--settings-dir")) << choice.Problem;
}

TEST(SettingsFolder, AGivenFolderMustExistAndBeAFolder)
{
    TempDir dir;
    dir.Write("file", "");
    std::filesystem::create_directory(dir.File("real"));
    std::filesystem::create_directory_symlink(dir.File("real"), dir.File("link"));
    const std::string real = std::filesystem::canonical(dir.File("real")).string();

    EXPECT_EQ(GivenFolder(dir.File("link")).Folder, real);
    EXPECT_EQ(GivenFolder(dir.File("real") + "/.").Folder, real);
    EXPECT_TRUE(Mentions(GivenFolder(dir.File("missing")), "No such file or directory"));
    EXPECT_TRUE(Mentions(GivenFolder(dir.File("file")), "is not a folder"));
    EXPECT_TRUE(Mentions(GivenFolder(dir.File("file/below")), "Not a directory"));
    EXPECT_TRUE(Mentions(GivenFolder(""), "is empty"));
}

TEST(SettingsFolder, TheUserFolderFollowsXdgAndIsNotMadeAtStart)
{
    TempDir config;
    TempDir home;
    struct Case {
        UserEnvironment Environment;
        std::string Folder;
    };
    for (const Case& c : {Case {{config.Path(), home.Path()}, config.File("mastline")},
                          Case {{"", home.Path()}, home.File(".config/mastline")},
                          // A relative XDG_CONFIG_HOME is to be ignored.
                          Case {{"relative/config", home.Path()}, home.File(".config/mastline")}}) {
        const FolderChoice choice = UserSettingsFolder(c.Environment);
        EXPECT_EQ(choice.Folder, c.Folder);
        EXPECT_TRUE(choice.CreateOnSave);
    }
    EXPECT_TRUE(FileNames(config.Path()).empty());
    EXPECT_TRUE(FileNames(home.Path()).empty());

    std::filesystem::create_directory(config.File("mastline"));
    const FolderChoice existing = UserSettingsFolder({config.Path(), ""});
    EXPECT_EQ(existing.Folder, config.File("mastline"));
    EXPECT_FALSE(existing.CreateOnSave);
}

TEST(SettingsFolder, TheUserFolderRefusesAFileAndAnUnknownHome)
{
    TempDir config;
    config.Write("mastline", "");
    EXPECT_TRUE(Mentions(UserSettingsFolder({config.Path(), ""}), "is not a folder"));
    EXPECT_TRUE(Mentions(UserSettingsFolder({"", ""}), "neither XDG_CONFIG_HOME nor HOME"));
    EXPECT_TRUE(Mentions(UserSettingsFolder({"", "relative-home"}), "neither XDG_CONFIG_HOME nor HOME"));
}

} // namespace
} // namespace mastline
