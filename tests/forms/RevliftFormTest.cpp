// RevliftFormTest.cpp: the converter's window: Text1's default, Convert on a file, a failure reported.
#include "converter/RevliftForm.h"

#include "platform/files/PosixFiles.h"
#include "tests/forms/HostWindow.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace mastline {
namespace {

using testing::CurrentDirGuard;
using testing::FakeReport;
using testing::TempDir;

const std::string kOldFile = "Metal\r\n"
                             "2\r\n"
                             " 1 \r\n"
                             "Editor\r\n"
                             "/usr/share/icons/editor.ico\r\n"
                             "/usr/bin/editor\r\n"
                             "2.5\r\n"
                             "Terminal\r\n"
                             "\r\n"
                             "/usr/bin/xterm -e top\r\n"
                             "a line after the last record\r\n";

const std::string kConverted = "*VERSION 2*\r\n"
                               "*TEXTURE*\r\n"
                               "Metal\r\n"
                               "*NUMENTRIES*\r\n"
                               "2\r\n"
                               "*STARTUPSTATE*\r\n"
                               "0\r\n"
                               "*YOURIQ*\r\n"
                               "0\r\n"
                               "*Begin*\r\n"
                               "1\r\n"
                               "Editor\r\n"
                               "/usr/share/icons/editor.ico\r\n"
                               "/usr/bin/editor\r\n"
                               "2\r\n"
                               "Terminal\r\n"
                               "\r\n"
                               "/usr/bin/xterm -e top\r\n";

void PressConvert(RevliftForm& form)
{
    QTest::mouseClick(form.Command1.Widget(), Qt::LeftButton);
}

TEST(RevliftForm, Text1NamesTheSettingsFileInTheCurrentDirectory)
{
    TempDir dir;
    FakeReport report;
    PosixFiles files;
    for (const std::string& directory : {dir.Path(), std::string("/")}) {
        const CurrentDirGuard inside(directory);
        const RevliftForm form(report, files);
        EXPECT_EQ(form.Text1.Text(), directory + "/mastline.ini") << "joined without a check";
    }
    EXPECT_TRUE(report.Messages.empty());
}

TEST(RevliftForm, AVanishedCurrentDirectoryLeavesText1EmptyWithAWarning)
{
    TempDir dir;
    const std::string gone = dir.File("gone");
    std::filesystem::create_directory(gone);
    const CurrentDirGuard inside(gone);
    std::filesystem::remove(gone);
    FakeReport report;
    PosixFiles files;
    const RevliftForm form(report, files);
    EXPECT_EQ(form.Text1.Text(), "");
    ASSERT_EQ(report.Count("warning"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("current directory"), std::string::npos);
}

TEST(RevliftForm, AFileGivenAtStartIsShownAsGiven)
{
    TempDir dir;
    const CurrentDirGuard inside(dir.Path());
    FakeReport report;
    PosixFiles files;
    for (const std::string& file : {std::string("old/mastline.ini"), std::string("/srv/old settings.ini")})
        EXPECT_EQ(RevliftForm(report, files, file).Text1.Text(), file);
    EXPECT_TRUE(report.Messages.empty());
}

// With the current directory gone the box starts empty; Convert must then say what to do, not name "".
TEST(RevliftForm, ConvertWithAnEmptyBoxAsksForAPathAndWritesNothing)
{
    TempDir dir;
    const CurrentDirGuard inside(dir.Path());
    FakeReport report;
    PosixFiles files;
    RevliftForm form(report, files);
    form.Show();
    form.Text1.SetText("");
    PressConvert(form);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find("type the path of the settings file"), std::string::npos);
    EXPECT_TRUE(testing::FileNames(dir.Path()).empty());
    EXPECT_TRUE(form.IsShown());
}

TEST(RevliftForm, ConvertRewritesTheOldFileSilentlyAndASecondPressChangesNothing)
{
    TempDir dir;
    dir.Write("mastline.ini", kOldFile);
    const CurrentDirGuard inside(dir.Path());
    FakeReport report;
    PosixFiles files;
    RevliftForm form(report, files);
    form.Show();

    PressConvert(form);
    EXPECT_EQ(dir.Read("mastline.ini"), kConverted);
    PressConvert(form);
    EXPECT_EQ(dir.Read("mastline.ini"), kConverted);
    EXPECT_TRUE(report.Messages.empty()) << "nothing is shown on success or for a current file";
    EXPECT_TRUE(form.IsShown());
}

struct FailureCase {
    const char* Name;
    const char* Contents; // nullptr: no file at all
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RevliftFailure : public ::testing::TestWithParam<FailureCase> {};

// The window stays so that the path can be corrected and Convert pressed again.
TEST_P(RevliftFailure, IsReportedNamingTheFileWhileTheWindowStaysAndTheFileKeepsItsBytes)
{
    TempDir dir;
    const std::string path = dir.File("old.ini");
    if (GetParam().Contents)
        dir.Write("old.ini", GetParam().Contents);
    FakeReport report;
    PosixFiles files;
    RevliftForm form(report, files);
    form.Show();
    form.Text1.SetText(path);

    PressConvert(form);
    ASSERT_EQ(report.Count("failure"), 1);
    EXPECT_NE(report.Messages[0].Sentence.find(path), std::string::npos) << report.Messages[0].Sentence;
    EXPECT_TRUE(form.IsShown());
    if (GetParam().Contents)
        EXPECT_EQ(dir.Read("old.ini"), GetParam().Contents);
    else
        EXPECT_FALSE(std::filesystem::exists(path)) << "no file is created";

    dir.Write("old.ini", kOldFile);
    PressConvert(form);
    EXPECT_EQ(dir.Read("old.ini"), kConverted) << "a second try after mending works";
    EXPECT_EQ(report.Count("failure"), 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, RevliftFailure,
                         ::testing::Values(FailureCase {"MissingFile", nullptr},
                                           FailureCase {"CountAboveFifteen", "Flat\r\n16\r\n"},
                                           FailureCase {"CountNotANumber", "Flat\r\nmany\r\n"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

} // namespace
} // namespace mastline
