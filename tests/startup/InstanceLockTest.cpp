// InstanceLockTest.cpp: one bar per settings folder; locks that end with their holder; unsafe lock folders.
#include "platform/startup/InstanceLock.h"

#include "tests/support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mastline {
namespace {

using testing::TempDir;

class InstanceLockTest : public ::testing::Test {
protected:
    TempDir Runtime;
    LockPlace Place {Runtime.Path(), static_cast<unsigned>(::getuid())};
};

TEST_F(InstanceLockTest, ASecondLockOnTheSameFolderFindsTheBarRunningAndOtherFoldersGoSideBySide)
{
    const auto first = std::make_unique<InstanceLock>("/home/ann/bar", Place);
    EXPECT_EQ(first->State(), LockState::Held);
    EXPECT_EQ(InstanceLock("/home/ann/bar", Place).State(), LockState::AlreadyRunning);
    EXPECT_EQ(InstanceLock("/home/ann/other", Place).State(), LockState::Held);
    EXPECT_EQ(InstanceLock("/home/ann/bar/", Place).State(), LockState::Held)
        << "the key is the canonical path that the caller gives, byte for byte";
}

TEST_F(InstanceLockTest, TheLockGoesWithItsHolderAndItsFileStaysPrivate)
{
    auto first = std::make_unique<InstanceLock>("/srv/bar", Place);
    ASSERT_EQ(first->State(), LockState::Held);
    first.reset();
    EXPECT_EQ(InstanceLock("/srv/bar", Place).State(), LockState::Held) << "a left lock file never blocks";

    struct stat folder {};
    ASSERT_EQ(::stat(LockFolder(Place).c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    const std::vector<std::string> files = testing::FileNames(LockFolder(Place));
    ASSERT_EQ(files.size(), 1u);
    struct stat file {};
    ASSERT_EQ(::stat((LockFolder(Place) + "/" + files[0]).c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

// A program started by the bar can outlive it; if it inherited the lock, no bar could start again.
TEST_F(InstanceLockTest, AProgramStartedWhileTheLockIsHeldDoesNotKeepIt)
{
    auto lock = std::make_unique<InstanceLock>("/srv/launcher", Place);
    ASSERT_EQ(lock->State(), LockState::Held);
    pid_t child = 0;
    char sleep[] = "sleep";
    char seconds[] = "30";
    char* arguments[] = {sleep, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
    lock.reset();
    const LockState again = InstanceLock("/srv/launcher", Place).State();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(again, LockState::Held);
}

TEST_F(InstanceLockTest, AFolderThatCannotBeUsedLeavesTheBarUnguardedWithAWarning)
{
    Runtime.Write("file", "");
    const InstanceLock lock("/srv/bar", LockPlace {Runtime.File("file"), Place.UserId});
    EXPECT_EQ(lock.State(), LockState::Unguarded);
    EXPECT_NE(lock.Warning().find("Cannot guard against a second bar on \"/srv/bar\""), std::string::npos);
    EXPECT_NE(lock.Warning().find("The bar starts all the same."), std::string::npos) << lock.Warning();
}

// In a shared folder such as /tmp another user could make the lock folder first and hold or plant locks.
TEST_F(InstanceLockTest, ALockFolderThatOthersCanReachIsNotUsed)
{
    const std::string folder = LockFolder(Place);
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
    };
    const std::vector<Case> cases {
        {"open to the group",
         [&] { std::filesystem::create_directory(folder), ::chmod(folder.c_str(), 0770); }},
        {"a symbolic link",
         [&] {
             std::filesystem::create_directory(Runtime.File("elsewhere"));
             ::chmod(Runtime.File("elsewhere").c_str(), 0700);
             std::filesystem::create_directory_symlink(Runtime.File("elsewhere"), folder);
         }},
        {"another user's", [&] {
             std::filesystem::create_directory(folder);
             ::chmod(folder.c_str(), 0700);
             ASSERT_EQ(::chown(folder.c_str(), Place.UserId + 1, static_cast<gid_t>(-1)) == 0,
                       ::getuid() == 0);
         }}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(Runtime.File("elsewhere"));
        if (std::string(c.Name) == "another user's" && ::getuid() != 0)
            continue; // only root can give a folder away
        c.Prepare();
        const InstanceLock lock("/srv/bar", Place);
        EXPECT_EQ(lock.State(), LockState::Unguarded) << c.Name;
        EXPECT_NE(lock.Warning().find(folder), std::string::npos) << c.Name << ": " << lock.Warning();
    }
}

TEST(LockFolder, TheRuntimeFolderOrTmpWithTheUsersId)
{
    EXPECT_EQ(LockFolder({"/run/user/1000", 1000}), "/run/user/1000/mastline");
    EXPECT_EQ(LockFolder({"", 1000}), "/tmp/mastline-1000");
    EXPECT_EQ(LockFolder({"run/user/7", 7}), "/tmp/mastline-7") << "a relative runtime folder is ignored";
}

} // namespace
} // namespace mastline
