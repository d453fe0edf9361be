// LaunchClientTest.cpp: MastlineBeta --launch against what it may find beside the lock: nothing, a socket
// nobody listens on, a file, another user's socket or folder, a bar that never answers, a bar of another
// user.
#include "platform/instance/LaunchClient.h"

#include "platform/instance/LaunchSocket.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace mastline {
namespace {

using testing::TempDir;

constexpr unsigned kOtherUser = 65534;
const std::string kFolder = "/home/ann/bar";

// A unix socket bound at a path; listening or not.
class BoundSocket {
public:
    BoundSocket(const std::string& path, bool listen)
    {
        sockaddr_un address {};
        EXPECT_TRUE(SocketAddress(path, address));
        m_descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        if (listen) {
            EXPECT_EQ(::listen(m_descriptor, 4), 0);
        }
    }
    ~BoundSocket() { ::close(m_descriptor); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int m_descriptor {-1};
};

class LaunchClientTest : public ::testing::Test {
protected:
    LaunchClientTest() { ::mkdir(LockFolder(Place).c_str(), 0700); }
    std::string SocketPath() const { return LaunchSocketPath(kFolder, Place); }
    LaunchOutcome Ask(int number = 2, std::chrono::milliseconds wait = std::chrono::milliseconds {300})
    {
        return AskBarToLaunch(kFolder, Place, number, wait);
    }

    TempDir Runtime;
    LockPlace Place {Runtime.Path(), static_cast<unsigned>(::getuid())};
};

void ExpectRefused(const LaunchOutcome& outcome, const std::string& part)
{
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_NE(outcome.Sentence.find(part), std::string::npos) << outcome.Sentence;
    EXPECT_EQ(outcome.Sentence.back(), '.') << outcome.Sentence;
}

TEST_F(LaunchClientTest, TheSocketLiesBesideTheLockUnderTheSameNameAndEachFolderHasItsOwn)
{
    EXPECT_EQ(SocketPath(), LockFolder(Place) + "/" + FolderFileStem(kFolder) + ".sock");
    EXPECT_NE(SocketPath(), LaunchSocketPath("/home/ann/other", Place));
}

TEST_F(LaunchClientTest, NoLockFolderOrNoSocketIsNoBarRunning)
{
    ExpectRefused(Ask(),
                  "No bar is running on the settings folder \"/home/ann/bar\", so button 2 was not started.");
    ::rmdir(LockFolder(Place).c_str());
    ExpectRefused(Ask(), "No bar is running");
}

TEST_F(LaunchClientTest, ASocketNobodyListensOnIsNoBarRunning)
{
    const BoundSocket left(SocketPath(), false); // as a bar killed with kill -9 leaves it
    ExpectRefused(Ask(), "No bar is running");
}

TEST_F(LaunchClientTest, AFileAtTheSocketsPathIsRefusedAndLeftAlone)
{

    ASSERT_EQ(::close(::open(SocketPath().c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    ExpectRefused(Ask(), "is not a socket");
    struct stat status {};
    EXPECT_EQ(::lstat(SocketPath().c_str(), &status), 0) << "the file is left where it is";
    ::unlink(SocketPath().c_str());
    ASSERT_EQ(::symlink("/tmp", SocketPath().c_str()), 0);
    ExpectRefused(Ask(), "is not a socket");
}

TEST_F(LaunchClientTest, ALockFolderOpenToOthersIsRefused)
{
    ASSERT_EQ(::chmod(LockFolder(Place).c_str(), 0777), 0);
    ExpectRefused(Ask(), "belongs to another user or is open to others");
}

TEST_F(LaunchClientTest, ABarThatNeverAnswersIsGivenUpAfterTheWait)
{
    const BoundSocket mute(SocketPath(), true); // connections queue, nobody reads them
    ExpectRefused(Ask(2, std::chrono::milliseconds {200}),
                  "did not answer within 200 ms; button 2 may not start.");
}

// Permissions do not stop root, so these need it to make another user's files.
TEST_F(LaunchClientTest, AnotherUsersSocketIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to give a socket to another user";
    const BoundSocket foreign(SocketPath(), true);
    ASSERT_EQ(::chown(SocketPath().c_str(), kOtherUser, kOtherUser), 0);
    ExpectRefused(Ask(), "belongs to another user");
}

TEST_F(LaunchClientTest, ABarOfAnotherUserIsNotAsked)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to stand in for another user's files";
    // The folder and the socket look like those of user 65534, but root listens on it.
    const LockPlace other {Runtime.Path(), kOtherUser};
    ASSERT_EQ(::mkdir(LockFolder(other).c_str(), 0700), 0);
    ASSERT_EQ(::chown(LockFolder(other).c_str(), kOtherUser, kOtherUser), 0);
    const std::string path = LaunchSocketPath(kFolder, other);
    const BoundSocket impostor(path, true);
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
    ExpectRefused(AskBarToLaunch(kFolder, other, 1, std::chrono::milliseconds {300}),
                  "is answered by a process of another user; nothing was asked of it.");
}

} // namespace
} // namespace mastline
