// ConversionTest.cpp: old settings files on disk against the expected output lines, and every failure.
#include "converter/Conversion.h"

#include "settings/SettingsFile.h"
#include "tests/support/Fakes.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace mastline {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string Joined(const Lines& lines, const std::string& end)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + end;
    return bytes;
}

std::string Crlf(const Lines& lines)
{
    return Joined(lines, "\r\n");
}

Lines Header(const std::string& texture, const std::string& count)
{
    return {"*VERSION 2*", "*TEXTURE*", texture, "*NUMENTRIES*", count, "*STARTUPSTATE*",
            "0",           "*YOURIQ*",  "0",     "*Begin*"};
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines Records(int count, const std::string& prefix = "")
{
    Lines lines;
    for (int n = 1; n <= count; ++n)
        lines = lines + Lines {prefix + std::to_string(n), "Button " + std::to_string(n),
                               "/icons/" + std::to_string(n), "tool" + std::to_string(n)};
    return lines;
}

struct FileIdentity {
    ino_t Inode;
    timespec Modified;
};

FileIdentity IdentityOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    return {status.st_ino, status.st_mtim};
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b)
{
    return a.Inode == b.Inode && a.Modified.tv_sec == b.Modified.tv_sec &&
           a.Modified.tv_nsec == b.Modified.tv_nsec;
}

struct ConvertCase {
    const char* Name;
    std::string Old;
    Lines Expected;
};

void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ConvertFileTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertFileTest, WritesTheCurrentFormat)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("mastline.ini", GetParam().Old);
    ConversionResult result = Convert(dir.File("mastline.ini"), files);
    ASSERT_EQ(result.Outcome, ConversionOutcome::Converted) << result.Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), Crlf(GetParam().Expected));
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    OldFiles, ConvertFileTest,
    ::testing::Values(
        ConvertCase {"MetalWithTwoRecordsGivesEighteenLines", Crlf(Lines {"Metal", "2"} + Records(2)),
                     Header("Metal", "2") + Records(2)},
        ConvertCase {"CountZeroGivesTheHeaderAlone", Crlf({"Flat", "0"}), Header("Flat", "0")},
        ConvertCase {"CountFifteen", Crlf(Lines {"Marble", "15"} + Records(15)),
                     Header("Marble", "15") + Records(15)},
        ConvertCase {"LinesAfterTheLastRecordAreDropped",
                     Crlf(Lines {"Flat", "1"} + Records(1) + Lines {"left over", "2", "x"}),
                     Header("Flat", "1") + Records(1)},
        ConvertCase {"BlanksAroundNumbersAreNormalised", Crlf(Lines {"Flat", " 2\t"} + Records(2, "  ")),
                     Header("Flat", "2") + Records(2)},
        ConvertCase {"FractionsRoundHalfToEven",
                     Crlf({"Flat", "2.5", "2.5", "a", "b", "c", "3.5", "d", "e", "f"}),
                     Header("Flat", "2") + Lines {"2", "a", "b", "c", "4", "d", "e", "f"}},
        ConvertCase {"NegativeCountGivesTheHeaderWithThatCount", Crlf(Lines {"Flat", "-2"} + Records(1)),
                     Header("Flat", "-2")},
        ConvertCase {"LineFeedsOnlyBecomeCrLf", Joined(Lines {"Metal", "1"} + Records(1), "\n"),
                     Header("Metal", "1") + Records(1)},
        ConvertCase {"TextsAreCopiedUnchanged",
                     Crlf({"Marble ", "1", "1", " \xc3\xa9t\xc3\xa9 ", "", "\xff\xfe"}),
                     Header("Marble ", "1") + Lines {"1", " \xc3\xa9t\xc3\xa9 ", "", "\xff\xfe"}},
        ConvertCase {"LastLineWithoutItsEnding", "Flat\r\n1\r\n1\r\nn\r\ni\r\np",
                     Header("Flat", "1") + Lines {"1", "n", "i", "p"}}),
    [](const ::testing::TestParamInfo<ConvertCase>& testInfo) { return std::string(testInfo.param.Name); });

struct RefusedCase {
    const char* Name;
    std::string Old;
    std::string Where; // part of the sentence
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, NamesFileLineAndReasonAndLeavesTheFileByteForByte)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("mastline.ini", GetParam().Old);
    FileIdentity before = IdentityOf(dir.File("mastline.ini"));
    ConversionResult result = Convert(dir.File("mastline.ini"), files);
    ASSERT_EQ(result.Outcome, ConversionOutcome::Failed);
    EXPECT_NE(result.Sentence.find("\"" + dir.File("mastline.ini") + "\""), std::string::npos)
        << result.Sentence;
    EXPECT_NE(result.Sentence.find(GetParam().Where), std::string::npos) << result.Sentence;
    EXPECT_NE(result.Sentence.find("left as it was"), std::string::npos) << result.Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), GetParam().Old);
    EXPECT_TRUE(SameIdentity(IdentityOf(dir.File("mastline.ini")), before)) << "the file was rewritten";
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, RefusedFileTest,
    ::testing::Values(
        RefusedCase {"CountSixteen", Crlf(Lines {"Flat", "16"} + Records(16)),
                     "line 2: expected the number of buttons, at most 15, found \"16\""},
        RefusedCase {"FewerRecordsThanTheCount", Crlf(Lines {"Flat", "3"} + Records(2)),
                     "line 11: expected the index of button 3, found the end of the file"},
        RefusedCase {"EmptyFile", "", "line 1: expected the texture, found the end of the file"},
        RefusedCase {"TextureOnly", "Flat\r\n",
                     "line 2: expected the number of buttons, found the end of the file"},
        RefusedCase {"CountNotANumber", Crlf({"Flat", "two"}),
                     "line 2: expected the number of buttons, found \"two\""},
        RefusedCase {"CountOutOfRange", Crlf({"Flat", "40000"}), "which is outside -32768 to 32767"},
        RefusedCase {"IndexNotANumber", Crlf({"Flat", "1", "x", "n", "i", "p"}),
                     "line 3: expected the index of button 1, found \"x\""},
        RefusedCase {"LineTooLong", Crlf({"Flat", "1", "1", std::string(70000, 'n'), "i", "p"}),
                     "line 4: expected the name of button 1, found a line longer than 65536 bytes"},
        RefusedCase {"NearlyCurrentFirstLine", Crlf({"*VERSION 2* ", "*TEXTURE*", "Flat"}),
                     "line 2: expected the number of buttons, found \"*TEXTURE*\""}),
    [](const ::testing::TestParamInfo<RefusedCase>& testInfo) { return std::string(testInfo.param.Name); });

TEST(Conversion, LeavesACurrentFileUntouchedEvenIfTheRestIsGarbage)
{
    PosixFiles files;
    testing::TempDir dir;
    for (const std::string& current : {std::string("*VERSION 2*\r\n*TEXTURE*\r\nMetal\r\n"),
                                       std::string("*VERSION 2*\nnot even a settings file \xff")}) {
        dir.Write("mastline.ini", current);
        FileIdentity before = IdentityOf(dir.File("mastline.ini"));
        ConversionResult result = Convert(dir.File("mastline.ini"), files);
        EXPECT_EQ(result.Outcome, ConversionOutcome::AlreadyCurrent) << result.Sentence;
        EXPECT_EQ(dir.Read("mastline.ini"), current);
        EXPECT_TRUE(SameIdentity(IdentityOf(dir.File("mastline.ini")), before)) << "not even rewritten";
    }
}

TEST(Conversion, ConvertingTwiceChangesNothingTheSecondTime)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("mastline.ini", Crlf(Lines {"Metal", "2"} + Records(2)));
    ASSERT_EQ(Convert(dir.File("mastline.ini"), files).Outcome, ConversionOutcome::Converted);
    const std::string once = dir.Read("mastline.ini");
    EXPECT_EQ(Convert(dir.File("mastline.ini"), files).Outcome, ConversionOutcome::AlreadyCurrent);
    EXPECT_EQ(dir.Read("mastline.ini"), once);
}

TEST(Conversion, ReportsAFileThatCannotBeOpenedAndCreatesNone)
{
    PosixFiles files;
    testing::TempDir dir;
    fs::create_directory(dir.File("folder"));
    // A FIFO would block an ordinary open until some writer came; a hang here is that fault.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("missing.ini"), "No such file or directory"},
        {dir.File("folder"), "it is a folder, not a regular file"},
        {dir.File("fifo"), "it is a FIFO (named pipe), not a regular file"},
        {dir.File("missing/mastline.ini"), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        ConversionResult result = Convert(path, files);
        ASSERT_EQ(result.Outcome, ConversionOutcome::Failed) << path;
        EXPECT_NE(result.Sentence.find("\"" + path + "\""), std::string::npos) << result.Sentence;
        EXPECT_NE(result.Sentence.find("cannot be read (" + reason + ")"), std::string::npos)
            << result.Sentence;
    }
    EXPECT_EQ(testing::FileNames(dir.Path()), (std::vector<std::string> {"fifo", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir.File("folder")));
}

// A read that fails half way is no fault of a line: the sentence says the file cannot be read.
TEST(Conversion, ReportsAReadErrorAsUnreadableNotAsABadLine)
{
    testing::TempDir dir;
    const std::string old = Crlf(Lines {"Metal", "1"} + Records(1));
    dir.Write("mastline.ini", old);
    testing::FaultyFiles files(testing::FaultyCalls::Step::Read, EIO);
    const ConversionResult result = Convert(dir.File("mastline.ini"), files);
    ASSERT_EQ(result.Outcome, ConversionOutcome::Failed);
    EXPECT_NE(result.Sentence.find("cannot be read (Input/output error)"), std::string::npos)
        << result.Sentence;
    EXPECT_EQ(result.Sentence.find("correct that line"), std::string::npos) << result.Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), old);
}

// The write fails at each step in turn; the advice fits the fault and the file keeps its old contents.
TEST(Conversion, AFailedWriteKeepsTheOldFileAndAdvisesFromTheFault)
{
    using Step = testing::FaultyCalls::Step;
    const std::tuple<Step, int, std::string> cases[] = {
        {Step::Write, ENOSPC, "free some disk space and press Convert again."},
        {Step::FileSync, EIO, "check the path and the disk and press Convert again."},
        {Step::MakeTemporary, EACCES, "give yourself write permission on the folder"},
    };
    for (const auto& [step, errorNumber, advice] : cases) {
        testing::TempDir dir;
        const std::string old = Crlf(Lines {"Metal", "1"} + Records(1));
        dir.Write("mastline.ini", old);
        testing::FaultyFiles files(step, errorNumber);
        const ConversionResult result = Convert(dir.File("mastline.ini"), files);
        ASSERT_EQ(result.Outcome, ConversionOutcome::Failed) << advice;
        EXPECT_NE(result.Sentence.find(std::strerror(errorNumber)), std::string::npos) << result.Sentence;
        EXPECT_NE(result.Sentence.find("left as it was; " + advice), std::string::npos) << result.Sentence;
        EXPECT_EQ(dir.Read("mastline.ini"), old) << advice;
        EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"}) << advice;
    }
}

// Root writes any file, so the unprivileged run of these tests checks this.
TEST(Conversion, RefusesAReadOnlyFileAndLeavesIt)
{
    PosixFiles files;
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    testing::TempDir dir;
    const std::string old = Crlf(Lines {"Metal", "1"} + Records(1));
    dir.Write("mastline.ini", old);
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0444), 0);
    const ConversionResult result = Convert(dir.File("mastline.ini"), files);
    ASSERT_EQ(result.Outcome, ConversionOutcome::Failed);
    EXPECT_NE(result.Sentence.find("\"" + dir.File("mastline.ini") + "\""), std::string::npos)
        << result.Sentence;
    EXPECT_NE(result.Sentence.find("read-only"), std::string::npos) << result.Sentence;
    EXPECT_NE(result.Sentence.find("chmod u+w"), std::string::npos) << result.Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), old);
}

TEST(Conversion, KeepsALinkAndThePermissionsOfItsTarget)
{
    PosixFiles files;
    testing::TempDir dir;
    fs::create_directory(dir.File("real"));
    dir.Write("real/old.ini", Crlf(Lines {"Metal", "1"} + Records(1)));
    ASSERT_EQ(chmod(dir.File("real/old.ini").c_str(), 0600), 0);
    fs::create_symlink("real/old.ini", dir.File("mastline.ini"));
    ASSERT_EQ(Convert(dir.File("mastline.ini"), files).Outcome, ConversionOutcome::Converted);
    EXPECT_TRUE(fs::is_symlink(dir.File("mastline.ini")));
    EXPECT_EQ(dir.Read("real/old.ini"), Crlf(Header("Metal", "1") + Records(1)));
    EXPECT_EQ(fs::status(dir.File("real/old.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// A full disk in a child process (a file size limit, SIGXFSZ ignored): the write fails, the old file stays.
TEST(Conversion, AFullDiskFailsAndLeavesTheOldFile)
{
    PosixFiles files;
    testing::TempDir dir;
    Lines records = Records(15);
    for (std::size_t i = 1; i < records.size(); i += 4)
        records[i] += std::string(300, 'x');
    const std::string old = Crlf(Lines {"Flat", "15"} + records);
    dir.Write("mastline.ini", old);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {2000, 2000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(20);
        ConversionResult result = Convert(dir.File("mastline.ini"), files);
        if (result.Outcome != ConversionOutcome::Failed)
            _exit(21);
        if (result.Sentence.find("File too large") == std::string::npos ||
            result.Sentence.find("left as it was") == std::string::npos)
            _exit(22);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "20: no limit, 21: not a failure, 22: the sentence lacks the reason";
    EXPECT_EQ(dir.Read("mastline.ini"), old);
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

TEST(Conversion, ItsOutputLoadsIntoTheBarModel)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("mastline.ini", Crlf(Lines {"Marble", " 12 ", "1", "Files", "/i/files.ico", "thunar", "2.5",
                                          "Web", "/i/web.ico", "firefox --new-window"} +
                                   Records(10)));
    ASSERT_EQ(Convert(dir.File("mastline.ini"), files).Outcome, ConversionOutcome::Converted);

    testing::FakeReport report;
    BarModel model;
    model.ButtonSize = 960;
    model.StartupState = 1;
    model.HiddenMode = 144;
    int layouts = 0;
    SettingsContext context {report, [] { return 768 * 15; }, [&] { return dir.Path(); }, files};
    ASSERT_EQ(LoadSettings(model, 0, context, {[&] { ++layouts; }, {}}), LoadResult::Read);
    EXPECT_TRUE(report.Messages.empty());
    EXPECT_EQ(model.Texture, "Marble");
    EXPECT_EQ(model.EntryCount, 12);
    EXPECT_EQ(model.VisibleCount, 9);
    EXPECT_EQ(model.StartupState, 0);
    EXPECT_EQ(model.HiddenMode, 0);
    EXPECT_EQ(model.Entries[0], (ButtonEntry {1, "Files", "/i/files.ico", "thunar"}));
    EXPECT_EQ(model.Entries[1], (ButtonEntry {2, "Web", "/i/web.ico", "firefox --new-window"}));
    EXPECT_EQ(model.Entries[11], (ButtonEntry {10, "Button 10", "/icons/10", "tool10"}));
    EXPECT_EQ(layouts, 1);
}

} // namespace
} // namespace mastline
