// AtomicReplaceTest.cpp: replacing a file keeps its links and permissions and leaves nothing behind.
#include "platform/files/Files.h"
#include "tests/support/AsNobody.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mastline {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777u;
}

using testing::AsNobody;

// The umask may take permissions away but never lets others write the new file: the bar would refuse it.
TEST(AtomicReplace, CreatesAMissingFileWithTheUmasksPermissionsButWritableByItsOwnerAlone)
{
    PosixFiles files;
    const std::pair<mode_t, unsigned> cases[] = {{027, 0640u}, {022, 0644u}, {077, 0600u},
                                                 {002, 0644u}, {000, 0644u}, {0222, 0444u}};
    for (const auto& [mask, mode] : cases) {
        testing::TempDir dir;
        const mode_t previous = umask(mask);
        const std::string target = dir.File("new.ini");
        const ReplaceResult result = files.Replace(target, "contents");
        umask(previous);
        ASSERT_TRUE(result.Ok) << result.Failure.Sentence;
        EXPECT_EQ(dir.Read("new.ini"), "contents");
        EXPECT_EQ(ModeOf(dir.File("new.ini")), mode) << "umask " << std::oct << mask;
        EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"new.ini"});
    }
}

TEST(AtomicReplace, KeepsTheOldFilesPermissions)
{
    PosixFiles files;
    testing::TempDir dir;
    for (unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
        dir.Write("f.ini", "old");
        ASSERT_EQ(chmod(dir.File("f.ini").c_str(), mode), 0);
        const std::string target = dir.File("f.ini");
        ASSERT_TRUE(files.Replace(target, "new").Ok);
        EXPECT_EQ(dir.Read("f.ini"), "new");
        EXPECT_EQ(ModeOf(dir.File("f.ini")), mode);
    }
}

TEST(AtomicReplace, ReplacesTheTargetOfASymlinkAndKeepsTheLink)
{
    PosixFiles files;
    testing::TempDir dir;
    fs::create_directory(dir.File("real"));
    dir.Write("real/target.ini", "old");
    // A relative link to a relative link: each is resolved from its own directory.
    fs::create_symlink("target.ini", dir.File("real/hop.ini"));
    fs::create_symlink("real/hop.ini", dir.File("mastline.ini"));
    const std::string target = dir.File("mastline.ini");
    ASSERT_TRUE(files.Replace(target, "new").Ok);
    EXPECT_TRUE(fs::is_symlink(dir.File("mastline.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.File("real/hop.ini")));
    EXPECT_EQ(dir.Read("real/target.ini"), "new");
    EXPECT_EQ(testing::FileNames(dir.File("real")), (std::vector<std::string> {"hop.ini", "target.ini"}));
}

TEST(AtomicReplace, CreatesTheMissingTargetOfADanglingAbsoluteLink)
{
    PosixFiles files;
    testing::TempDir dir;
    fs::create_symlink(dir.File("elsewhere.ini"), dir.File("mastline.ini"));
    const std::string target = dir.File("mastline.ini");
    ASSERT_TRUE(files.Replace(target, "new").Ok);
    EXPECT_TRUE(fs::is_symlink(dir.File("mastline.ini")));
    EXPECT_EQ(dir.Read("elsewhere.ini"), "new");
}

TEST(AtomicReplace, RefusesALinkLoopAndCreatesNothing)
{
    PosixFiles files;
    testing::TempDir dir;
    fs::create_symlink("b.ini", dir.File("a.ini"));
    fs::create_symlink("a.ini", dir.File("b.ini"));
    const std::string target = dir.File("a.ini");
    const ReplaceResult result = files.Replace(target, "new");
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Replaced);
    EXPECT_EQ(result.Failure.Problem, FileProblem::TooManyLinks);
    EXPECT_NE(result.Failure.Sentence.find("Too many levels of symbolic links"), std::string::npos)
        << result.Failure.Sentence;
    EXPECT_EQ(testing::FileNames(dir.Path()), (std::vector<std::string> {"a.ini", "b.ini"}));
}

// Each step of a replacement failing in turn: the failure names its step and reason, the old file stays
// byte for byte and no new file is left beside it. Only a failed flush of the folder comes after the
// rename: the new contents are then in place, and the result says so.
TEST(AtomicReplace, AFailingStepKeepsTheOldFileAndLeavesNothingBehind)
{
    using Step = testing::FaultyCalls::Step;
    struct Case {
        Step Failing;
        int ErrorNumber;
        const char* What;
        FileProblem Problem;
    };
    const Case cases[] = {
        {Step::MakeTemporary, EACCES, "cannot create a new file in the folder", FileProblem::NoPermission},
        {Step::Write, ENOSPC, "cannot write", FileProblem::NoSpace},
        {Step::FileSync, EIO, "to the disk", FileProblem::Other},
        {Step::Close, EDQUOT, "cannot write", FileProblem::NoSpace},
        {Step::Rename, EROFS, "cannot replace", FileProblem::ReadOnlyFileSystem},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        dir.Write("mastline.ini", "old");
        testing::FaultyFiles files(c.Failing, c.ErrorNumber);
        const ReplaceResult result = files.Replace(dir.File("mastline.ini"), "new");
        EXPECT_FALSE(result.Ok) << c.What;
        EXPECT_FALSE(result.Replaced) << c.What;
        EXPECT_EQ(result.Failure.Problem, c.Problem) << c.What;
        EXPECT_EQ(result.Failure.ErrorNumber, c.ErrorNumber) << c.What;
        EXPECT_NE(result.Failure.Sentence.find(c.What), std::string::npos) << result.Failure.Sentence;
        EXPECT_NE(result.Failure.Sentence.find(std::strerror(c.ErrorNumber)), std::string::npos)
            << result.Failure.Sentence;
        EXPECT_EQ(dir.Read("mastline.ini"), "old") << c.What;
        EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"}) << c.What;
    }

    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    testing::FaultyFiles files(Step::FolderSync, EIO);
    const ReplaceResult result = files.Replace(dir.File("mastline.ini"), "new");
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Replaced);
    EXPECT_NE(result.Failure.Sentence.find("cannot be flushed"), std::string::npos)
        << result.Failure.Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), "new");
}

// Root writes any file, so the unprivileged run of these tests checks this.
TEST(AtomicReplace, RefusesAReadOnlyFileAndLeavesItUntouched)
{
    PosixFiles files;
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0444), 0);
    const ReplaceResult result = files.Replace(dir.File("mastline.ini"), "new");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Failure.Problem, FileProblem::ReadOnlyFile);
    EXPECT_NE(result.Failure.Sentence.find("read-only"), std::string::npos) << result.Failure.Sentence;
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
    EXPECT_EQ(ModeOf(dir.File("mastline.ini")), 0444u);
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

// Only a file's owner can change its permissions: another user's file is a fault of its own kind.
TEST(AtomicReplace, RefusesAFileOfAnotherUserAndSaysWhoseItIs)
{
    PosixFiles files;
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to another user";
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.File("mastline.ini").c_str(), 0644), 0);
    const std::string said = AsNobody([&dir, &files] {
        const ReplaceResult result = files.Replace(dir.File("mastline.ini"), "new");
        return std::string(result.Failure.Problem == FileProblem::OthersFile ? "others " : "not others ") +
               result.Failure.Sentence;
    });
    EXPECT_EQ(said, "others cannot replace \"" + dir.File("mastline.ini") +
                        "\": the file belongs to root and is read-only for you");
    EXPECT_EQ(dir.Read("mastline.ini"), "old");
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

TEST(AtomicReplace, RefusesWhatIsNotARegularFile)
{
    PosixFiles files;
    testing::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("mastline.ini").c_str(), 0644), 0);
    const ReplaceResult result = files.Replace(dir.File("mastline.ini"), "new");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Failure.Problem, FileProblem::NotRegularFile);
    EXPECT_TRUE(fs::is_fifo(dir.File("mastline.ini")));
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"mastline.ini"});
}

// A killed save leaves its new file behind, unlocked: the next replacement removes such files, and only
// files of exactly that naming pattern that no live replacement holds.
TEST(AtomicReplace, RemovesTheTemporariesThatAKilledReplacementLeft)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("mastline.ini", "old");
    const std::vector<std::string> stale = {".mastline.ini.a1B2c3", ".mastline.ini.ZZZZZZ"};
    const std::vector<std::string> others = {
        ".mastline.ini.abc",   ".mastline.ini.abcdefg", ".mastline.ini.ab-cd1",
        "mastline.ini.abcdef", ".other.ini.abcdef",     ".mastline.ini.",
        "notes.txt",           ".mastline.ini.locked",  ".mastline.ini.linked",
    };
    for (const std::string& name : stale)
        dir.Write(name, "half a save");
    for (const std::string& name : others)
        if (name != ".mastline.ini.linked")
            dir.Write(name, "keep");
    fs::create_symlink("notes.txt", dir.File(".mastline.ini.linked"));
    fs::create_directory(dir.File(".mastline.ini.folder"));
    // A replacement under way in another process holds its new file locked.
    const int live = open(dir.File(".mastline.ini.locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);

    const ReplaceResult result = files.Replace(dir.File("mastline.ini"), "new");
    close(live);
    ASSERT_TRUE(result.Ok) << result.Failure.Sentence;
    std::vector<std::string> expected = others;
    expected.push_back(".mastline.ini.folder");
    expected.push_back("mastline.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(testing::FileNames(dir.Path()), expected);
    EXPECT_EQ(dir.Read(".mastline.ini.locked"), "keep");
}

} // namespace
} // namespace mastline
