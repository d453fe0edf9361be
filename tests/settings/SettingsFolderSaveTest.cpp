// SettingsFolderSaveTest.cpp: a settings folder that the first save makes, and one that it must not make.
#include "platform/files/PosixFiles.h"
#include "settings/SettingsFile.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mastline {
namespace {

using testing::FakeReport;
using testing::TempDir;

BarModel ModelIn(const std::string& folder, bool madeOnSave)
{
    BarModel model;
    model.SettingsDir = folder;
    model.SettingsDirSet = true;
    model.SettingsDirMadeOnSave = madeOnSave;
    return model;
}

unsigned ModeOf(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(SettingsFolderSave, TheFirstSaveMakesTheUsersFolderAndItsMissingParentsPrivate)
{
    TempDir home;
    const std::string folder = home.File(".config/mastline");
    FakeReport report;
    PosixFiles files;
    ASSERT_TRUE(SaveSettings(ModelIn(folder, true), AppearanceOptions {}, report, files));
    EXPECT_TRUE(report.Messages.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/mastline.ini"));
    EXPECT_EQ(ModeOf(home.File(".config")), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);

    ::chmod(folder.c_str(), 0755); // a folder the user opened stays as the user left it
    ASSERT_TRUE(SaveSettings(ModelIn(folder, true), AppearanceOptions {}, report, files));
    EXPECT_EQ(ModeOf(folder), 0755u);
}

// With umask 000 the save made a file that every user could write, which the next load then refused.
TEST(SettingsFolderSave, UnderAnOpenUmaskWhatTheSaveMakesIsTheUsersAloneAndIsReadBack)
{
    TempDir home;
    const std::string folder = home.File("mastline");
    FakeReport report;
    PosixFiles files;
    BarModel saved = ModelIn(folder, true);
    saved.EntryCount = 1;
    saved.Entries[0] = {1, "Editor", "", "/usr/bin/editor"};
    const mode_t previous = ::umask(0);
    const bool ok = SaveSettings(saved, AppearanceOptions {}, report, files);
    ::umask(previous);
    ASSERT_TRUE(ok) << (report.Messages.empty() ? "" : report.Messages[0].Sentence);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder + "/mastline.ini"), 0644u);

    BarModel loaded = ModelIn(folder, false);
    const SettingsContext context {report, [] { return 768 * 15; }, [] { return std::string(); }, files};
    EXPECT_EQ(LoadSettings(loaded, 1, context, BarLayouts {}), LoadResult::Read)
        << (report.Messages.empty() ? "" : report.Messages[0].Sentence);
    EXPECT_EQ(loaded.EntryCount, 1);
    EXPECT_TRUE(report.Messages.empty());
}

TEST(SettingsFolderSave, AFolderThatIsNotToBeMadeIsNotMadeAndTheFailureNamesIt)
{
    TempDir dir;
    FakeReport report;
    PosixFiles files;
    EXPECT_FALSE(SaveSettings(ModelIn(dir.File("gone"), false), AppearanceOptions {}, report, files));
    EXPECT_FALSE(std::filesystem::exists(dir.File("gone")));
    EXPECT_EQ(report.Count("failure"), 1);

    dir.Write("file", "");
    EXPECT_FALSE(SaveSettings(ModelIn(dir.File("file/mastline"), true), AppearanceOptions {}, report, files));
    ASSERT_EQ(report.Count("failure"), 2);
    EXPECT_NE(
        report.Messages[1].Sentence.find("the folder \"" + dir.File("file/mastline") + "\" cannot be made"),
        std::string::npos)
        << report.Messages[1].Sentence;
}

} // namespace
} // namespace mastline
