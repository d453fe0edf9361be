// InstanceLockTest.cpp: one bar per settings folder; locks that end with their holder; unsafe lock folders.
#include "platform/instance/InstanceLock.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdlib>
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

    struct stat folder {};
    ASSERT_EQ(::stat(LockFolder(Place).c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    const std::vector<std::string> files = testing::FileNames(LockFolder(Place));
    ASSERT_EQ(files.size(), 1u);
    struct stat file {};
    ASSERT_EQ(::stat((LockFolder(Place) + "/" + files[0]).c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);

    first.reset();
    EXPECT_EQ(testing::FileNames(LockFolder(Place)), std::vector<std::string> {})
        << "a bar removes its lock file when it ends";
    EXPECT_EQ(InstanceLock("/srv/bar", Place).State(), LockState::Held);
}

// However a bar's process ends, its lock file must not pile up, nor keep the next bar out.
TEST_F(InstanceLockTest, EveryWayOfEndingLetsTheNextBarStart)
{
    struct Case {
        const char* How;
        void (*End)(InstanceLock&);
        bool FileLeft; // only a killed bar leaves its file, for the next one to take over
    };
    const Case cases[] = {
        {"exit()", [](InstanceLock&) { std::exit(0); }, false},
        {"Release(), then _exit()", [](InstanceLock& lock) { lock.Release(), ::_exit(0); }, false},
        {"SIGKILL", [](InstanceLock&) { ::kill(::getpid(), SIGKILL); }, true},
    };
    for (const Case& c : cases) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            InstanceLock lock("/srv/ended", Place);
            if (lock.State() != LockState::Held)
                ::_exit(3);
            c.End(lock);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << c.How << ": status " << status;
        EXPECT_EQ(testing::FileNames(LockFolder(Place)).size(), c.FileLeft ? 1u : 0u) << c.How;
        auto next = std::make_unique<InstanceLock>("/srv/ended", Place);
        EXPECT_EQ(next->State(), LockState::Held) << c.How;
        next.reset();
        EXPECT_EQ(testing::FileNames(LockFolder(Place)).size(), 0u) << c.How << ": the file taken over stays";
    }
}

// Bars that start and end at the same moment on one folder: never two at once. A starter that locked a
// file whose holder had just removed it would run beside the bar that locked the new file.
TEST_F(InstanceLockTest, BarsStartingAndEndingTogetherNeverHoldTheFolderTwice)
{
    constexpr int kStarters = 8;
    constexpr int kRounds = 1500;
    const std::string inside = Runtime.File("inside");
    std::vector<pid_t> children;
    for (int i = 0; i < kStarters; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int twice = 0;
            for (int round = 0; round < kRounds; ++round) {
                const InstanceLock lock("/srv/busy", Place);
                if (lock.State() != LockState::Held)
                    continue;
                // Only one holder at a time can make the marker.
                if (::mkdir(inside.c_str(), 0700) != 0) {
                    ++twice;
                    continue;
                }
                ::rmdir(inside.c_str());
            }
            ::_exit(twice == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    int overlapping = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++overlapping;
    }
    EXPECT_EQ(overlapping, 0) << "starters that held the folder while another did";
    EXPECT_EQ(testing::FileNames(LockFolder(Place)), std::vector<std::string> {});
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

// Two bars of one user on one folder must meet, whatever their environments say.
TEST(LockFolder, TmpWithTheUsersIdWhateverTheEnvironment)
{
    EXPECT_EQ(LockFolder({"/tmp", 1000}), "/tmp/mastline-1000");
    const testing::ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    const testing::ScopedVariable temporary("TMPDIR", "/var/tmp");
    EXPECT_EQ(LockFolder(ProcessLockPlace()), "/tmp/mastline-" + std::to_string(::getuid()));
}

} // namespace
} // namespace mastline
