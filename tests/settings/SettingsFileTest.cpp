// SettingsFileTest.cpp: LoadSettings and SaveSettings on real files: the model, the layouts, first starts.
#include "settings/SettingsFile.h"

#include "tests/support/Fakes.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {
namespace {

constexpr int kScreen1024x768 = 768 * 15;

const std::string kTwoEntries =
    "*VERSION 2*\r\n*TEXTURE*\r\nMarble\r\n*NUMENTRIES*\r\n2\r\n*STARTUPSTATE*\r\n1\r\n"
    "*YOURIQ*\r\n144\r\n*Begin*\r\n"
    "1\r\nTerminal\r\n/icons/term.ico\r\nxterm\r\n"
    "2\r\nEditor\r\n/icons/edit.ico\r\ngedit\r\n";
const std::string kNoEntries =
    "*VERSION "
    "2*\r\n*TEXTURE*\r\nMetal\r\n*NUMENTRIES*\r\n0\r\n*STARTUPSTATE*\r\n0\r\n*YOURIQ*\r\n0\r\n*Begin*\r\n";

std::string WithCount(const std::string& count, const std::string& records)
{
    return "*VERSION 2*\r\n*TEXTURE*\r\nFlat\r\n*NUMENTRIES*\r\n" + count +
           "\r\n*STARTUPSTATE*\r\n0\r\n*YOURIQ*\r\n0\r\n*Begin*\r\n" + records;
}

void ExpectSameValues(const BarModel& actual, const BarModel& expected)
{
    EXPECT_EQ(actual.Texture, expected.Texture);
    EXPECT_EQ(actual.EntryCount, expected.EntryCount);
    EXPECT_EQ(actual.VisibleCount, expected.VisibleCount);
    EXPECT_EQ(actual.StartupState, expected.StartupState);
    EXPECT_EQ(actual.HiddenMode, expected.HiddenMode);
    EXPECT_EQ(actual.Entries, expected.Entries);
}

class LoadSettingsTest : public ::testing::Test {
protected:
    LoadSettingsTest()
    {
        model.ButtonSize = 960;
        model.Texture = "before";
        model.EntryCount = 3;
        model.VisibleCount = 3;
        model.StartupState = 7;
        model.HiddenMode = 9;
        for (auto& entry : model.Entries)
            entry = {99, "old", "old.ico", "old"};
    }

    LoadResult Load(std::int16_t reloadOnly) { return LoadSettings(model, reloadOnly, context, layouts); }

    testing::TempDir dir;
    testing::FakeReport report;
    PosixFiles files;
    int screenHeight {kScreen1024x768};
    std::string currentDirectory {dir.Path()};
    SettingsContext context {report, [this] { return screenHeight; }, [this] { return currentDirectory; },
                             files};
    int barLayouts {0};
    int emptyLayouts {0};
    BarLayouts layouts {[this] { ++barLayouts; }, [this] { ++emptyLayouts; }};
    BarModel model;
};

TEST_F(LoadSettingsTest, ReadsTheFileIntoTheModelAndLaysTheBarOut)
{
    dir.Write("mastline.ini", kTwoEntries);
    ASSERT_EQ(Load(0), LoadResult::Read);
    EXPECT_EQ(model.SettingsDir, dir.Path());
    EXPECT_TRUE(model.SettingsDirSet);
    EXPECT_EQ(model.Texture, "Marble");
    EXPECT_EQ(model.EntryCount, 2);
    EXPECT_EQ(model.VisibleCount, 2);
    EXPECT_EQ(model.StartupState, 1);
    EXPECT_EQ(model.HiddenMode, 144);
    EXPECT_EQ(model.Entries[0], (ButtonEntry {1, "Terminal", "/icons/term.ico", "xterm"}));
    EXPECT_EQ(model.Entries[1], (ButtonEntry {2, "Editor", "/icons/edit.ico", "gedit"}));
    EXPECT_EQ(model.Entries[2], (ButtonEntry {99, "old", "old.ico", "old"})) << "slots beyond the count stay";
    EXPECT_EQ(barLayouts, 1);
    EXPECT_EQ(emptyLayouts, 0);
    EXPECT_TRUE(report.Messages.empty());
}

TEST_F(LoadSettingsTest, LaysOutUnlessReloadOnlyIsOne)
{
    struct Case {
        std::string File;
        std::int16_t ReloadOnly;
        int BarLayouts;
        int EmptyLayouts;
    };
    const Case cases[] = {
        {kTwoEntries, 0, 1, 0}, {kTwoEntries, -1, 1, 0}, {kTwoEntries, 2, 1, 0}, {kTwoEntries, 1, 0, 0},
        {kNoEntries, 0, 0, 1},  {kNoEntries, -1, 0, 1},  {kNoEntries, 1, 0, 0},
    };
    for (const Case& c : cases) {
        dir.Write("mastline.ini", c.File);
        barLayouts = emptyLayouts = 0;
        ASSERT_EQ(Load(c.ReloadOnly), LoadResult::Read);
        EXPECT_EQ(barLayouts, c.BarLayouts) << "reloadOnly " << c.ReloadOnly;
        EXPECT_EQ(emptyLayouts, c.EmptyLayouts) << "reloadOnly " << c.ReloadOnly;
    }
}

TEST_F(LoadSettingsTest, WorksOutTheVisibleCountFromTheScreen)
{
    std::string twelve;
    for (int n = 1; n <= 12; ++n)
        twelve += std::to_string(n) + "\r\nb\r\ni\r\np\r\n";
    dir.Write("mastline.ini", WithCount("12", twelve));
    ASSERT_EQ(Load(0), LoadResult::Read);
    EXPECT_EQ(model.EntryCount, 12);
    EXPECT_EQ(model.VisibleCount, 9);
    EXPECT_EQ(model.Entries[11].Index, 12);
}

TEST_F(LoadSettingsTest, ReadsEveryRecordOnAScreenTooShortForAnyButton)
{
    screenHeight = 100 * 15;
    dir.Write("mastline.ini", WithCount("3", "1\r\na\r\n\r\n\r\n2\r\nb\r\n\r\n\r\n3\r\nc\r\n\r\n\r\n"));
    ASSERT_EQ(Load(0), LoadResult::Read);
    EXPECT_EQ(model.EntryCount, 3);
    EXPECT_LE(model.VisibleCount, 0);
    EXPECT_EQ(model.Entries[2].Name, "c") << "a later save must not write stale slots";
    EXPECT_EQ(emptyLayouts, 1);
    EXPECT_EQ(barLayouts, 0);
}

TEST_F(LoadSettingsTest, ReadsANegativeCountAsNoEntries)
{
    dir.Write("mastline.ini", WithCount("-4", ""));
    ASSERT_EQ(Load(0), LoadResult::Read);
    EXPECT_EQ(model.EntryCount, 0);
    EXPECT_EQ(model.VisibleCount, 0);
    EXPECT_EQ(emptyLayouts, 1);
}

TEST_F(LoadSettingsTest, TakesTheSettingsDirectoryOnlyOnce)
{
    dir.Write("mastline.ini", kTwoEntries);
    ASSERT_EQ(Load(1), LoadResult::Read);
    testing::TempDir elsewhere;
    elsewhere.Write("mastline.ini", kNoEntries);
    currentDirectory = elsewhere.Path();
    ASSERT_EQ(Load(1), LoadResult::Read);
    EXPECT_EQ(model.SettingsDir, dir.Path());
    EXPECT_EQ(model.Texture, "Marble");
}

TEST_F(LoadSettingsTest, FindsTheFileThroughADoubledSeparator)
{
    model.SettingsDir = "/";
    EXPECT_EQ(SettingsPath(model), "//mastline.ini");
    currentDirectory = dir.Path() + "/";
    dir.Write("mastline.ini", kNoEntries);
    ASSERT_EQ(Load(1), LoadResult::Read);
    EXPECT_EQ(SettingsPath(model), dir.Path() + "//mastline.ini");
    EXPECT_EQ(model.Texture, "Metal");
}

TEST_F(LoadSettingsTest, StartsEmptyAndTellsTheUserOnceWhenThereIsNoFile)
{
    ASSERT_EQ(Load(0), LoadResult::FirstStart);
    EXPECT_EQ(model.Texture, "Flat");
    EXPECT_EQ(model.EntryCount, 0);
    EXPECT_EQ(model.VisibleCount, 0);
    EXPECT_EQ(model.StartupState, 0);
    EXPECT_EQ(model.HiddenMode, 0);
    EXPECT_EQ(emptyLayouts, 1);
    EXPECT_EQ(barLayouts, 0);
    ASSERT_EQ(report.Messages.size(), 1u);
    EXPECT_EQ(report.Messages[0].Kind, "notice");
    EXPECT_NE(report.Messages[0].Sentence.find(dir.Path()), std::string::npos) << report.Messages[0].Sentence;
    EXPECT_NE(report.Messages[0].Sentence.find("Right-click the bar and press OK"), std::string::npos);

    // OK reloads the bar; Cancel drops the edits. Neither tells the user again, and nothing was written.
    ASSERT_EQ(Load(0), LoadResult::FirstStart);
    model.EntryCount = 2;
    model.HiddenMode = 144;
    ASSERT_EQ(Load(1), LoadResult::FirstStart);
    EXPECT_EQ(model.EntryCount, 0);
    EXPECT_EQ(model.HiddenMode, 0);
    EXPECT_EQ(report.Messages.size(), 1u);
    EXPECT_EQ(emptyLayouts, 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(LoadSettingsTest, DoesNotTellTheUserOnAReloadWithoutAFile)
{
    ASSERT_EQ(Load(1), LoadResult::FirstStart);
    EXPECT_TRUE(report.Messages.empty());
    EXPECT_EQ(emptyLayouts + barLayouts, 0);
}

TEST_F(LoadSettingsTest, ReportsADamagedFileAndLeavesTheModelAlone)
{
    const std::pair<std::string, std::string> cases[] = {
        {WithCount("3", "1\r\na\r\n\r\n\r\n2\r\nb\r\n\r\n\r\n"),
         "line 19: expected the index of button 3, found the end of the file"},
        {WithCount("abc", ""), "line 5: expected the number of buttons, found \"abc\""},
        {WithCount("1", "1\r\n" + std::string(70000, 'n') + "\r\n\r\n\r\n"),
         "line 12: expected the name of button 1, found a line longer than 65536 bytes"},
        {"", "line 1: expected the header line \"*VERSION 2*\", found the end of the file"},
    };
    const BarModel before = model;
    for (const auto& [file, where] : cases) {
        report.Messages.clear();
        dir.Write("mastline.ini", file);
        ASSERT_EQ(Load(0), LoadResult::Failed) << where;
        ASSERT_EQ(report.Messages.size(), 1u);
        const std::string& sentence = report.Messages[0].Sentence;
        EXPECT_EQ(report.Messages[0].Kind, "failure");
        EXPECT_NE(sentence.find("\"" + dir.File("mastline.ini") + "\""), std::string::npos) << sentence;
        EXPECT_NE(sentence.find(where), std::string::npos) << sentence;
        EXPECT_NE(sentence.find("text editor"), std::string::npos) << "says what to do: " << sentence;
        ExpectSameValues(model, before);
        EXPECT_EQ(barLayouts + emptyLayouts, 0);
    }
}

// A FIFO would block an ordinary open until some writer came; a hang here is that fault.
TEST_F(LoadSettingsTest, ReportsWhatIsNotARegularFileWithoutWaitingOnIt)
{
    const std::pair<std::function<void(const std::string&)>, std::string> cases[] = {
        {[](const std::string& path) { std::filesystem::create_directory(path); }, "it is a folder"},
        {[](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         "it is a FIFO (named pipe)"},
        {[](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "it is a device"},
    };
    const BarModel before = model;
    for (const auto& [make, kind] : cases) {
        report.Messages.clear();
        std::filesystem::remove_all(dir.File("mastline.ini"));
        make(dir.File("mastline.ini"));
        ASSERT_EQ(Load(0), LoadResult::Failed) << kind;
        ASSERT_EQ(report.Count("failure"), 1) << kind;
        EXPECT_NE(report.Messages[0].Sentence.find("\"" + dir.File("mastline.ini") +
                                                   "\" cannot be read: " + kind + ", not a regular file"),
                  std::string::npos)
            << report.Messages[0].Sentence;
        ExpectSameValues(model, before);
        EXPECT_EQ(barLayouts + emptyLayouts, 0);
    }
}

TEST_F(LoadSettingsTest, ReportsAReadErrorAsUnreadable)
{
    dir.Write("mastline.ini", kTwoEntries);
    testing::FaultyFiles faultyFiles(testing::FaultyCalls::Step::Read, EIO);
    SettingsContext faulty {report, [] { return kScreen1024x768; }, [this] { return currentDirectory; },
                            faultyFiles};
    const BarModel before = model;
    ASSERT_EQ(LoadSettings(model, 0, faulty, layouts), LoadResult::Failed);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("cannot be read: Input/output error"), std::string::npos)
        << report.Messages[0].Sentence;
    ExpectSameValues(model, before);
}

// The file is one that someone else could have written: nothing of it reaches the model, and it stays.
TEST_F(LoadSettingsTest, TakesNoButtonsFromAFileEveryUserMayWrite)
{
    dir.Write("mastline.ini", kTwoEntries);
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0666), 0);
    const BarModel before = model;
    ASSERT_EQ(Load(0), LoadResult::Failed);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("chmod o-w \"" + dir.File("mastline.ini") + "\""),
              std::string::npos)
        << report.Messages[0].Sentence;
    ExpectSameValues(model, before);
    EXPECT_EQ(barLayouts + emptyLayouts, 0);
    EXPECT_EQ(dir.Read("mastline.ini"), kTwoEntries);
}

TEST_F(LoadSettingsTest, ReportsAFileWithoutReadPermission)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file, so permissions cannot make it unreadable";
    dir.Write("mastline.ini", kTwoEntries);
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0), 0);
    ASSERT_EQ(Load(0), LoadResult::Failed);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("Permission denied"), std::string::npos);
}

TEST_F(LoadSettingsTest, SavesAndLoadsBackTheSameModel)
{
    ASSERT_EQ(Load(1), LoadResult::FirstStart);
    model.EntryCount = 3;
    model.HiddenMode = 144;
    model.Entries[0] = {1, "Files", "/icons/f\xc3\xa9.ico", "thunar /home"};
    model.Entries[1] = {2, "", "", ""};
    model.Entries[2] = {3, " blank ", "\xff\xfe", "sh -c 'echo hi'"};
    ASSERT_TRUE(SaveSettings(model, {.Metal = true, .TuckedAway = true}, report, files));
    EXPECT_TRUE(report.Messages.empty());
    BarModel saved = model;
    ASSERT_EQ(Load(1), LoadResult::Read);
    saved.Texture = "Metal";
    saved.StartupState = 1;
    saved.VisibleCount = 3;
    ExpectSameValues(model, saved);
}

TEST_F(LoadSettingsTest, RefusesToSaveAFieldWithALineBreak)
{
    dir.Write("mastline.ini", kTwoEntries);
    ASSERT_EQ(Load(1), LoadResult::Read);
    model.Entries[1].Name = "two\nlines";
    EXPECT_FALSE(SaveSettings(model, {}, report, files));
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("the name of button 2 holds a line break"), std::string::npos)
        << report.Messages[0].Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), kTwoEntries);
}

TEST(SaveSettings, RefusesToSaveBeforeTheSettingsDirectoryIsKnown)
{
    BarModel model;
    testing::FakeReport report;
    PosixFiles files;
    EXPECT_FALSE(SaveSettings(model, {}, report, files));
    EXPECT_EQ(report.Count("failure"), 1);
}

} // namespace
} // namespace mastline
