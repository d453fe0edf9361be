// PathWatchTest.cpp: the path's watch tells of what changes the file, and other files of its folder never
// wake it.
#include "platform/files/PathWatch.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace mastline {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The kernel queues a notification before the call that caused it returns, so a look without waiting is
// enough to know whether anything came.
bool Readable(const PathWatch& watch)
{
    pollfd waiting {watch.Descriptor(), POLLIN, 0};
    return poll(&waiting, 1, 0) == 1;
}

// The watched file is "folder/mastline.ini" under the fixture's directory.
struct PathEvent {
    const char* What;
    void (*Before)(const TempDir& dir); // the state of the folder when the watch starts
    void (*Act)(const TempDir& dir);
    bool Concerns;
};

void PrintTo(const PathEvent& event, std::ostream* out)
{
    *out << event.What;
}

void WithTheFile(const TempDir& dir)
{
    fs::create_directory(dir.File("folder"));
    dir.Write("folder/mastline.ini", "settings");
}

void WithoutTheFile(const TempDir& dir)
{
    fs::create_directory(dir.File("folder"));
}

void OtherFilesBusy(const TempDir& dir)
{
    for (const char* name : {"other.txt", "mastline.ini.swp", "mastline.in"}) {
        dir.Write(std::string("folder/") + name, "x");
        fs::rename(dir.File(std::string("folder/") + name), dir.File("folder/renamed.old"));
        fs::remove(dir.File("folder/renamed.old"));
    }
    fs::create_directory(dir.File("folder/sub"));
    dir.Write("folder/sub/mastline.ini", "a file of that name elsewhere");
    fs::remove_all(dir.File("folder/sub"));
}

void Write(const TempDir& dir)
{
    dir.Write("folder/mastline.ini", "new settings");
}

void RenameOver(const TempDir& dir)
{
    dir.Write("folder/.mastline.ini.tmp", "new settings");
    fs::rename(dir.File("folder/.mastline.ini.tmp"), dir.File("folder/mastline.ini"));
}

const PathEvent kPathEvents[] = {
    {"OtherFilesOfTheFolder", WithTheFile, OtherFilesBusy, false},
    {"OtherFilesWhileTheFileIsMissing", WithoutTheFile, OtherFilesBusy, false},
    {"WrittenInPlace", WithTheFile, Write, true},
    {"RenamedOver", WithTheFile, RenameOver, true},
    {"Removed", WithTheFile, [](const TempDir& dir) { fs::remove(dir.File("folder/mastline.ini")); }, true},
    {"RenamedAway", WithTheFile,
     [](const TempDir& dir) { fs::rename(dir.File("folder/mastline.ini"), dir.File("folder/old.ini")); },
     true},
    {"Touched", WithTheFile,
     [](const TempDir& dir) { ASSERT_EQ(chmod(dir.File("folder/mastline.ini").c_str(), 0600), 0); }, true},
    {"Made", WithoutTheFile, Write, true},
    {"MadeByRename", WithoutTheFile, RenameOver, true},
    {"FolderRemoved", WithTheFile, [](const TempDir& dir) { fs::remove_all(dir.File("folder")); }, true},
    {"FolderMovedAway", WithTheFile,
     [](const TempDir& dir) { fs::rename(dir.File("folder"), dir.File("gone")); }, true},
    {"FolderMade", [](const TempDir&) {},
     [](const TempDir& dir) { fs::create_directory(dir.File("folder")); }, true},
    {"OtherFolderMadeWhileTheFolderIsMissing", [](const TempDir&) {},
     [](const TempDir& dir) { fs::create_directory(dir.File("other")); }, false},
};

class PathWatchEvents : public ::testing::TestWithParam<PathEvent> {};

TEST_P(PathWatchEvents, TellsOfWhatMayChangeTheFileAndOfNothingElse)
{
    TempDir dir;
    GetParam().Before(dir);
    PathWatch watch(dir.File("folder/mastline.ini"));
    ASSERT_GE(watch.Descriptor(), 0);
    GetParam().Act(dir);

    if (GetParam().Concerns) {
        EXPECT_TRUE(watch.TakeChanges());
        return;
    }
    EXPECT_FALSE(Readable(watch) && watch.TakeChanges()) << "nothing that concerns the file";
    EXPECT_FALSE(Readable(watch)) << "nothing left to take";
}

INSTANTIATE_TEST_SUITE_P(Cases, PathWatchEvents, ::testing::ValuesIn(kPathEvents),
                         [](const ::testing::TestParamInfo<PathEvent>& event) {
                             return std::string(event.param.What);
                         });

// While a file stands at the path, the folder's entries are not watched at all: a busy folder does not even
// wake the program.
TEST(PathWatch, OtherFilesOfTheFolderQueueNothingWhileTheFileIsThere)
{
    TempDir dir;
    WithTheFile(dir);
    PathWatch watch(dir.File("folder/mastline.ini"));
    OtherFilesBusy(dir);
    EXPECT_FALSE(Readable(watch));

    Write(dir);
    EXPECT_TRUE(Readable(watch));
    EXPECT_TRUE(watch.TakeChanges());
}

// Each watch that an event ended is taken up again on what stands there now, step after step.
TEST(PathWatch, FollowsTheFileThroughReplacementsRemovalAndTheFoldersReturn)
{
    TempDir dir;
    WithTheFile(dir);
    PathWatch watch(dir.File("folder/mastline.ini"));
    const struct {
        const char* Step;
        void (*Act)(const TempDir& dir);
        bool FolderAfter;
    } steps[] = {
        {"renamed over", RenameOver, true},
        {"the new file written in place", Write, true},
        {"the folder removed", [](const TempDir& d) { fs::remove_all(d.File("folder")); }, false},
        {"the folder back", WithoutTheFile, true},
        {"the file back", Write, true},
        {"written again", Write, true},
    };
    for (const auto& step : steps) {
        step.Act(dir);
        EXPECT_TRUE(watch.TakeChanges()) << step.Step;
        EXPECT_EQ(watch.FolderExists(), step.FolderAfter) << step.Step;
        if (!fs::exists(dir.File("folder")))
            continue;
        OtherFilesBusy(dir);
        if (fs::exists(dir.File("folder/mastline.ini")))
            EXPECT_FALSE(Readable(watch)) << "other files, after " << step.Step;
        else
            EXPECT_FALSE(watch.TakeChanges()) << "other files, after " << step.Step;
    }
}

// A symlink is followed to its file, and its replacement by another link is seen in the folder.
TEST(PathWatch, FollowsASymlinkAndItsReplacement)
{
    TempDir dir;
    fs::create_directory(dir.File("folder"));
    dir.Write("target.ini", "settings");
    dir.Write("other-target.ini", "other settings");
    fs::create_symlink(dir.File("target.ini"), dir.File("folder/mastline.ini"));
    PathWatch watch(dir.File("folder/mastline.ini"));

    dir.Write("target.ini", "edited through the link's target");
    EXPECT_TRUE(watch.TakeChanges()) << "the target written";
    fs::create_symlink(dir.File("other-target.ini"), dir.File("folder/new-link"));
    EXPECT_FALSE(watch.TakeChanges()) << "another link made";
    fs::rename(dir.File("folder/new-link"), dir.File("folder/mastline.ini"));
    EXPECT_TRUE(watch.TakeChanges()) << "the link replaced";
    dir.Write("other-target.ini", "edited");
    EXPECT_TRUE(watch.TakeChanges()) << "the new target written";
}

// Run in a child: with a limit of no descriptors at all, inotify_init1 gets none. Exits 0 when the watch
// then says why it follows nothing.
[[noreturn]] void WatchWithoutDescriptors(const std::string& file)
{
    const rlimit none {0, 0};
    setrlimit(RLIMIT_NOFILE, &none);
    const PathWatch watch(file);
    const bool said = watch.Descriptor() < 0 &&
                      watch.Problem().find("inotify_init1: Too many open files") != std::string::npos;
    std::_Exit(said ? 0 : 1);
}

// With no descriptor left for inotify the watch cannot follow the file, and says why instead of going quiet.
TEST(PathWatchDeathTest, SaysWhyWhenTheKernelGivesNoNotifications)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempDir dir;
    EXPECT_EXIT(WatchWithoutDescriptors(dir.Path() + "/mastline.ini"), ::testing::ExitedWithCode(0), "");
}

TEST(PathWatch, HasNoProblemWhileItFollowsTheFileOrItsMissingFolder)
{
    TempDir dir;
    const PathWatch present(dir.Path() + "/mastline.ini");
    EXPECT_EQ(present.Problem(), "");
    const PathWatch missing(dir.Path() + "/gone/deeper/mastline.ini");
    EXPECT_EQ(missing.Problem(), "");
}

} // namespace
} // namespace mastline
