// SettingsSaveFaultTest.cpp: a save that cannot complete (no folder, full disk, killed) keeps the old file
// whole.
#include "settings/SettingsFile.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mastline {
namespace {

namespace fs = std::filesystem;

const AppearanceOptions kMarble {.Marble = true};

// Fifteen entries of long fields: a save takes many writes, so a kill can land in the middle of one.
BarModel BigModel(const std::string& directory, char fill)
{
    BarModel model;
    model.SettingsDir = directory;
    model.SettingsDirSet = true;
    model.EntryCount = 15;
    for (int slot = 0; slot < 15; ++slot)
        model.Entries[static_cast<std::size_t>(slot)] = {static_cast<std::int16_t>(slot + 1),
                                                         std::string(60000, fill), std::string(60000, fill),
                                                         std::string(60000, fill)};
    return model;
}

BarModel SmallModel(const std::string& directory)
{
    BarModel model;
    model.SettingsDir = directory;
    model.SettingsDirSet = true;
    model.EntryCount = 1;
    model.Entries[0] = {1, "Terminal", "/icons/term.ico", "xterm"};
    return model;
}

TEST(SettingsSaveFault, ReportsAPlaceThatCannotTakeTheFile)
{
    testing::TempDir dir;
    dir.Write("plain", "a regular file");
    fs::create_directory(dir.File("folder"));
    fs::create_directory(dir.File("folder/mastline.ini"));
    struct Case {
        std::string Directory;
        std::string Reason;
    };
    // These fail for root too, unlike a folder without write permission.
    const Case cases[] = {
        {dir.File("missing"), "No such file or directory"},
        {dir.File("plain"), "Not a directory"},
        {dir.File("folder"), "is not a regular file"},
    };
    for (const Case& c : cases) {
        testing::FakeReport report;
        BarModel model = SmallModel(c.Directory);
        EXPECT_FALSE(SaveSettings(model, kMarble, report)) << c.Directory;
        ASSERT_EQ(report.Count("failure"), 1) << c.Directory;
        const std::string& sentence = report.Messages[0].Sentence;
        EXPECT_NE(sentence.find("\"" + SettingsPath(model) + "\""), std::string::npos) << sentence;
        EXPECT_NE(sentence.find(c.Reason), std::string::npos) << sentence;
        EXPECT_NE(sentence.find("your changes are still in the dialog"), std::string::npos) << sentence;
    }
    EXPECT_EQ(testing::FileNames(dir.Path()), (std::vector<std::string> {"folder", "plain"}));
    EXPECT_EQ(testing::FileNames(dir.File("folder")), std::vector<std::string> {"mastline.ini"});
}

TEST(SettingsSaveFault, ReportsAReadOnlyFolderAndKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the regular-file parent case covers root";
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    testing::FakeReport report;
    EXPECT_FALSE(SaveSettings(SmallModel(dir.Path()), kMarble, report));
    chmod(dir.Path().c_str(), 0755);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("Permission denied"), std::string::npos);
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
}

TEST(SettingsSaveFault, SavesThroughASymlinkAndKeepsIt)
{
    testing::TempDir dir;
    fs::create_directory(dir.File("dotfiles"));
    dir.Write("dotfiles/mastline.ini", "old");
    fs::create_symlink("dotfiles/mastline.ini", dir.File("mastline.ini"));
    testing::FakeReport report;
    ASSERT_TRUE(SaveSettings(SmallModel(dir.Path()), kMarble, report));
    EXPECT_TRUE(fs::is_symlink(dir.File("mastline.ini")));
    EXPECT_EQ(dir.Read("dotfiles/mastline.ini"),
              FormatSettings(SavedValues(SmallModel(dir.Path()), kMarble)));
}

// The disk is made full for one child process: a file size limit, with SIGXFSZ ignored so that the
// writes fail with EFBIG (a short write first, then an error) instead of killing the process.
TEST(SettingsSaveFault, AFullDiskFailsTheSaveAndKeepsTheOldFileWhole)
{
    testing::TempDir dir;
    testing::FakeReport parentReport;
    ASSERT_TRUE(SaveSettings(SmallModel(dir.Path()), kMarble, parentReport));
    const std::string old = dir.Read("mastline.ini");
    const BarModel big = BigModel(dir.Path(), 'b');

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(20);
        testing::FakeReport report;
        if (SaveSettings(big, kMarble, report))
            _exit(21);
        if (report.Count("failure") != 1 ||
            report.Messages[0].Sentence.find("File too large") == std::string::npos)
            _exit(22);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "20: no limit, 21: reported success, 22: no fitting failure sentence";
    EXPECT_EQ(dir.Read("mastline.ini"), old);
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"})
        << "the partial file is removed";
}

// A child saves two big models in turn without end and is killed at varying moments: whatever the
// moment, the file is the whole old or the whole new one.
TEST(SettingsSaveFault, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    testing::TempDir dir;
    const BarModel first = BigModel(dir.Path(), 'a');
    const BarModel second = BigModel(dir.Path(), 'b');
    const std::string firstBytes = FormatSettings(SavedValues(first, kMarble));
    const std::string secondBytes = FormatSettings(SavedValues(second, kMarble));
    testing::FakeReport report;
    ASSERT_TRUE(SaveSettings(first, kMarble, report));

    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            testing::FakeReport childReport;
            for (int save = 0;; ++save) {
                if (!SaveSettings(save % 2 == 0 ? second : first, kMarble, childReport))
                    _exit(3);
                if (save == round % 3 && write(ready[1], "s", 1) != 1)
                    _exit(4);
            }
        }
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child saved before it was killed";
        close(ready[0]);
        usleep(static_cast<useconds_t>(round * 700)); // spreads the kills over the phases of a save
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed a save: exit " << WEXITSTATUS(status);

        const std::string now = dir.Read("mastline.ini");
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "round " << round << ": " << now.size() << " bytes";
        ASSERT_TRUE(ReadSettings(now).Ok());
        // A killed save may leave its unfinished new file beside the settings file, never in its place.
        for (const std::string& name : testing::FileNames(dir.Path()))
            if (name != "mastline.ini") {
                EXPECT_TRUE(name.starts_with(".mastline.ini.")) << name;
                fs::remove(dir.File(name));
            }
    }
}

} // namespace
} // namespace mastline
