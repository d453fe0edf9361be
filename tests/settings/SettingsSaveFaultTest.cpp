// SettingsSaveFaultTest.cpp: a save that cannot complete (no folder, full disk, killed) keeps the old file
// whole.
#include "settings/SettingsFile.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "tests/support/AsNobody.h"
#include "tests/support/Fakes.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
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

using testing::AsNobody;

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
        PosixFiles files;
        BarModel model = SmallModel(c.Directory);
        EXPECT_FALSE(SaveSettings(model, kMarble, report, files)) << c.Directory;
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
    PosixFiles files;
    EXPECT_FALSE(SaveSettings(SmallModel(dir.Path()), kMarble, report, files));
    chmod(dir.Path().c_str(), 0755);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("Permission denied"), std::string::npos);
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
}

// The advice fits the fault: the same words for every fault would send the user to the wrong fix.
TEST(SettingsSaveFault, AdvisesWhatFitsTheFault)
{
    using Step = testing::FaultyCalls::Step;
    struct Case {
        const char* Fault;
        Step Failing;
        int ErrorNumber;
        std::function<void(const testing::TempDir&)> Prepare;
        std::string Advice;
    };
    const auto oldFile = [](const testing::TempDir& dir) { dir.Write("mastline.ini", "old"); };
    const Case cases[] = {
        {"no space", Step::Write, ENOSPC, oldFile, "free some disk space and press OK or Apply again."},
        {"over quota", Step::Close, EDQUOT, oldFile, "free some disk space and press OK or Apply again."},
        {"no permission", Step::MakeTemporary, EACCES, oldFile,
         "give yourself write permission on the folder \""},
        {"read-only file system", Step::MakeTemporary, EROFS, oldFile,
         "the disk is mounted read-only: mount it for writing and press OK or Apply again."},
        {"not a regular file", Step::None, 0,
         [](const testing::TempDir& dir) { ASSERT_EQ(mkfifo(dir.File("mastline.ini").c_str(), 0644), 0); },
         "move what stands at that path away, so that a plain file can take its place"},
        {"too many links", Step::None, 0,
         [](const testing::TempDir& dir) {
             fs::create_symlink("other.ini", dir.File("mastline.ini"));
             fs::create_symlink("mastline.ini", dir.File("other.ini"));
         },
         "point the symbolic link at the file itself"},
        {"anything else", Step::FileSync, EIO, oldFile,
         "check the path and the disk and press OK or Apply again."},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        c.Prepare(dir);
        const std::vector<std::string> before = testing::FileNames(dir.Path());
        testing::FaultyFiles files(c.Failing, c.ErrorNumber);
        testing::FakeReport report;
        EXPECT_FALSE(SaveSettings(SmallModel(dir.Path()), kMarble, report, files)) << c.Fault;
        ASSERT_EQ(report.Count("failure"), 1) << c.Fault;
        const std::string& sentence = report.Messages[0].Sentence;
        EXPECT_NE(sentence.find("your changes are still in the dialog; " + c.Advice), std::string::npos)
            << c.Fault << ": " << sentence;
        EXPECT_EQ(sentence.find("free some disk space") != std::string::npos, c.Advice.starts_with("free"))
            << c.Fault << ": " << sentence;
        EXPECT_EQ(testing::FileNames(dir.Path()), before) << c.Fault;
        if (fs::is_regular_file(fs::symlink_status(dir.File("mastline.ini")))) {
            EXPECT_EQ(dir.Read("mastline.ini"), "old") << c.Fault;
        }
    }
}

// Root writes any file, so the unprivileged run of these tests checks this.
TEST(SettingsSaveFault, RefusesAReadOnlyFileAndLeavesIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0444), 0);
    testing::FakeReport report;
    PosixFiles files;
    EXPECT_FALSE(SaveSettings(SmallModel(dir.Path()), kMarble, report, files));
    ASSERT_EQ(report.Count("failure"), 1);
    const std::string& sentence = report.Messages[0].Sentence;
    EXPECT_NE(sentence.find("The settings cannot be saved to \"" + dir.File("mastline.ini") + "\""),
              std::string::npos)
        << sentence;
    EXPECT_NE(sentence.find("the file is read-only"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find("chmod u+w"), std::string::npos) << sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

// The user cannot change the permissions of another user's file, so the advice must not say chmod.
TEST(SettingsSaveFault, AFileOfAnotherUserIsLeftWithAdviceTheUserCanFollow)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to another user";
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0644), 0);
    const std::string sentence = AsNobody([&dir] {
        testing::FakeReport report;
        PosixFiles files;
        if (SaveSettings(SmallModel(dir.Path()), kMarble, report, files) || report.Messages.size() != 1)
            return std::string("saved, or not one message");
        return report.Messages[0].Sentence;
    });
    EXPECT_NE(sentence.find("the file belongs to root and is read-only for you"), std::string::npos)
        << sentence;
    EXPECT_EQ(sentence.find("chmod"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find("your changes are still in the dialog; copy the file into a folder of your own"),
              std::string::npos)
        << sentence;
    EXPECT_NE(sentence.find("or ask its owner to make it writable for you and press OK or Apply again."),
              std::string::npos)
        << sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

// A save whose data never reached the disk must not be taken for a save.
TEST(SettingsSaveFault, AFailedSyncIsReportedAndKeepsTheOldFile)
{
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    testing::FaultyFiles files(testing::FaultyCalls::Step::FileSync, EIO);
    testing::FakeReport report;
    EXPECT_FALSE(SaveSettings(SmallModel(dir.Path()), kMarble, report, files));
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("to the disk: Input/output error"), std::string::npos)
        << report.Messages[0].Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

// A save killed half way leaves its new file; the next save clears it away.
TEST(SettingsSaveFault, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    dir.Write(".mastline.ini.k1LLed", "half a save");
    testing::FakeReport report;
    PosixFiles files;
    ASSERT_TRUE(SaveSettings(SmallModel(dir.Path()), kMarble, report, files));
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

TEST(SettingsSaveFault, SavesThroughASymlinkAndKeepsIt)
{
    testing::TempDir dir;
    fs::create_directory(dir.File("dotfiles"));
    dir.Write("dotfiles/mastline.ini", "old");
    fs::create_symlink("dotfiles/mastline.ini", dir.File("mastline.ini"));
    testing::FakeReport report;
    PosixFiles files;
    ASSERT_TRUE(SaveSettings(SmallModel(dir.Path()), kMarble, report, files));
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
    PosixFiles files;
    ASSERT_TRUE(SaveSettings(SmallModel(dir.Path()), kMarble, parentReport, files));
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
        if (SaveSettings(big, kMarble, report, files))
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
    PosixFiles files;
    ASSERT_TRUE(SaveSettings(first, kMarble, report, files));

    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            testing::FakeReport childReport;
            for (int save = 0;; ++save) {
                if (!SaveSettings(save % 2 == 0 ? second : first, kMarble, childReport, files))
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
