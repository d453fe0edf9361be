// AtomicFileTest.cpp: replacing a file keeps its links and permissions and leaves nothing behind.
#include "settings/AtomicFile.h"

#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace mastline {
namespace {

namespace fs = std::filesystem;

// Replaces files through AtomicFile inside temporary directories and checks the contents,
// permission bits, symlinks and directory listing that remain. Replace gives the verdict, and the
// text from Error is attached to the checks so that a failure explains itself. The listings show
// that no helper file stays behind, and the loop case shows that a refused path creates nothing.
unsigned ModeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777u;
}

TEST(AtomicFile, CreatesAMissingFileWithTheUmasksPermissions)
{
    testing::TempDir dir;
    // umask belongs to the whole process, so the old value is restored before the first ASSERT can
    // leave the test. With 027, a file asked for as 0666 ends up as 0640.
    mode_t previous = umask(027);
    AtomicFile file(dir.File("new.ini"));
    bool replaced = file.Replace("contents");
    umask(previous);
    ASSERT_TRUE(replaced) << file.Error();
    EXPECT_EQ(dir.Read("new.ini"), "contents");
    EXPECT_EQ(ModeOf(dir.File("new.ini")), 0640u);
    EXPECT_EQ(testing::FileNames(dir.Path()), std::vector<std::string> {"new.ini"});
}

TEST(AtomicFile, KeepsTheOldFilesPermissions)
{
    testing::TempDir dir;
    // From the second pass on, the file still has the mode of the pass before, so chmod sets the
    // starting mode each time.
    for (unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
        dir.Write("f.ini", "old");
        ASSERT_EQ(chmod(dir.File("f.ini").c_str(), mode), 0);
        AtomicFile file(dir.File("f.ini"));
        ASSERT_TRUE(file.Replace("new")) << file.Error();
        EXPECT_EQ(dir.Read("f.ini"), "new");
        EXPECT_EQ(ModeOf(dir.File("f.ini")), mode);
    }
}

TEST(AtomicFile, ReplacesTheTargetOfASymlinkAndKeepsTheLink)
{
    testing::TempDir dir;
    fs::create_directory(dir.File("real"));
    dir.Write("real/target.ini", "old");
    // A relative link to a relative link: each is resolved from its own directory.
    fs::create_symlink("target.ini", dir.File("real/hop.ini"));
    // The chain is mastline.ini to real/hop.ini to real/target.ini; both links must survive and
    // the last file gets the new text.
    fs::create_symlink("real/hop.ini", dir.File("mastline.ini"));
    AtomicFile file(dir.File("mastline.ini"));
    ASSERT_TRUE(file.Replace("new")) << file.Error();
    EXPECT_TRUE(fs::is_symlink(dir.File("mastline.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.File("real/hop.ini")));
    EXPECT_EQ(dir.Read("real/target.ini"), "new");
    EXPECT_EQ(testing::FileNames(dir.File("real")), (std::vector<std::string> {"hop.ini", "target.ini"}));
}

TEST(AtomicFile, CreatesTheMissingTargetOfADanglingAbsoluteLink)
{
    testing::TempDir dir;
    fs::create_symlink(dir.File("elsewhere.ini"), dir.File("mastline.ini"));
    AtomicFile file(dir.File("mastline.ini"));
    ASSERT_TRUE(file.Replace("new")) << file.Error();
    EXPECT_TRUE(fs::is_symlink(dir.File("mastline.ini")));
    EXPECT_EQ(dir.Read("elsewhere.ini"), "new");
}

TEST(AtomicFile, RefusesALinkLoopAndCreatesNothing)
{
    testing::TempDir dir;
    fs::create_symlink("b.ini", dir.File("a.ini"));
    fs::create_symlink("a.ini", dir.File("b.ini"));
    AtomicFile file(dir.File("a.ini"));
    EXPECT_FALSE(file.Replace("new"));
    EXPECT_FALSE(file.Replaced());
    // This is the system's message text for ELOOP.
    EXPECT_NE(file.Error().find("Too many levels of symbolic links"), std::string::npos) << file.Error();
    EXPECT_EQ(testing::FileNames(dir.Path()), (std::vector<std::string> {"a.ini", "b.ini"}));
}

} // namespace
} // namespace mastline
