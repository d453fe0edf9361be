// LaunchRequestsTest.cpp: the running bar answers the launch socket: a request flashes and starts its
// button as a double click does; a number not shown, garbage, a slow or foreign sender and an open dialog
// start nothing; the socket goes with the bar; --keys off X11 says what to use instead.
#include "bar/LaunchRequests.h"

#include "art/PictureIndex.h"
#include "bar/Form1.h"
#include "platform/instance/LaunchClient.h"
#include "platform/instance/LaunchServer.h"
#include "platform/instance/LaunchSocket.h"
#include "platform/x11/X11ButtonKeys.h"
#include "tests/bar/AppFixture.h"

#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace mastline::testing {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kOtherUser = 65534;
// A flash needs six steps after the picture it shows at once, so 40 only bounds the loop should a
// flash not end.
constexpr int kFlashStepsAtMost = 40;
// Longer than the 3000 ms poll in Exchange, so a silent connection the bar leaves open comes back
// as "<still open>" and not as a failed wait.
constexpr int kWaitMilliseconds = 5000;

// Runs work in a thread while this one runs the bar's events, since the bar answers from its event loop.
template <typename Work> auto WhileTheBarRuns(Work work)
{
    // launch::async forces a real thread. A deferred task would not become ready under wait_for,
    // and work run on this thread would block the event loop that has to answer it.
    std::future<decltype(work())> result = std::async(std::launch::async, std::move(work));
    const bool done = QTest::qWaitFor([&result] { return result.wait_for(0ms) == std::future_status::ready; },
                                      kWaitMilliseconds);
    EXPECT_TRUE(done) << "the exchange did not end";
    // get() runs no events while it waits, so after a failed wait it returns only once work ends
    // by itself.
    return result.get();
}

// Connects to path, sends bytes and keeps reading until the bar closes the connection or 3 s passed;
// gives what came back.
std::string Exchange(const std::string& path, const std::string& bytes)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    if (!SocketAddress(path, address) ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return "<no connection>";
    }
    // Empty bytes leave the connection open and silent. The result of send is ignored because the
    // bar may close before it reads; MSG_NOSIGNAL turns the SIGPIPE this could raise into an error
    // return.
    if (!bytes.empty())
        static_cast<void>(::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    std::string answer;
    for (;;) {
        pollfd wanted {socket, POLLIN, 0};
        // The 3 s start anew with each pass. What came before a timeout is kept, so an answered
        // but unclosed connection would give "range 3\n<still open>".
        if (::poll(&wanted, 1, 3000) <= 0) {
            answer += "<still open>";
            break;
        }
        char buffer[64];
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        // Zero is an orderly close. A negative result counts as closed too, since a peer that
        // closes with unread bytes can make recv fail with a reset.
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(socket);
    return answer;
}

bool Exists(const std::string& path)
{
    struct stat status {};
    // lstat does not follow links, so even a dangling symlink at path counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

// Runs the bar with its launch socket placed under a temporary directory. Server and client meet
// because both are given the same Dir.Path() and Place. A test prepares the folder first if it
// needs to, then calls StartWith, then Ask or Send; the flash moves only when the test advances
// Time.
class LaunchRequestsTest : public AppFixture {
protected:
    // Made here and not in StartWith, because some tests put a stale socket or a file at the
    // socket's path before the bar starts.
    LaunchRequestsTest() { ::mkdir(LockFolder(Place).c_str(), 0700); }

    void StartWith(int buttons, bool keys = false)
    {
        WriteSettings({"Flat", 0, 0, Entries(buttons)});
        ASSERT_TRUE(App().Start());
        Requests = std::make_unique<LaunchRequests>(
            App(), Desk, LaunchRequestSetup {Dir.Path(), Place, true, keys}, Reporter);
    }
    std::string SocketPath() const { return LaunchSocketPath(Dir.Path(), Place); }
    // Goes through the real client code, whereas Send writes raw bytes and shows the bare answer.
    LaunchOutcome Ask(int number)
    {
        return WhileTheBarRuns([this, number] { return AskBarToLaunch(Dir.Path(), Place, number); });
    }
    std::string Send(const std::string& bytes)
    {
        return WhileTheBarRuns([path = SocketPath(), bytes] { return Exchange(path, bytes); });
    }
    // Advances the test's clock by one flash step at a time, at most 40 times; false means the bar
    // was still flashing after that.
    bool RunFlashToItsEnd()
    {
        for (int step = 0; step < kFlashStepsAtMost && App().Bar()->Flashing(); ++step)
            Time.Advance(LaunchFlash::kStepMilliseconds);
        return !App().Bar()->Flashing();
    }

    // Declared first because Place takes its path, and destroyed last, so the directory is still
    // there when Requests goes and its socket is removed.
    TempDir Runtime;
    // Not const: the other-user test changes UserId, which it must do before StartWith passes
    // Place on.
    LockPlace Place {Runtime.Path(), static_cast<unsigned>(::getuid())};
    std::unique_ptr<LaunchRequests> Requests;
};

TEST_F(LaunchRequestsTest, ARequestFlashesTheButtonThenStartsItsProgram)
{
    StartWith(3);
    // Requests count from 1, slots and programs from 0: request 2 flashes ButtonImage(1) and
    // starts /bin/program-1.
    const LaunchOutcome outcome = Ask(2);
    EXPECT_EQ(outcome.Status, 0) << outcome.Sentence;
    EXPECT_TRUE(outcome.Sentence.empty());
    EXPECT_TRUE(App().Bar()->Flashing());
    EXPECT_TRUE(App().Bar()->ButtonImage(1).Picture()->IsFrom(kForm1Buttons, kPressedFace));
    EXPECT_TRUE(Launcher.Started.empty()) << "the program starts after the flash";
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, std::vector<std::string> {"/bin/program-1"});
    EXPECT_TRUE(App().Bar()->ButtonImage(1).Picture()->IsFrom(kForm1Buttons, kFlatRow.ButtonFace));
}

TEST_F(LaunchRequestsTest, ANumberThatIsNotShownIsAnsweredAsSuchAndStartsNothing)
{
    StartWith(3);
    // One past the last button, far past it, and zero, which is below the first number.
    for (const int number : {4, 99, 0}) {
        const LaunchOutcome outcome = Ask(number);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_NE(outcome.Sentence.find("shows 3 buttons, numbered from 1: there is no button " +
                                        std::to_string(number) + "."),
                  std::string::npos)
            << outcome.Sentence;
    }
    EXPECT_FALSE(App().Bar()->Flashing());
    // More than the 300 ms a whole flash takes, so a launch begun by mistake would have reached
    // its start.
    Time.Advance(1000);
    EXPECT_TRUE(Launcher.Started.empty());
    // On the wire a request is the number and a newline; the answer carries the count of buttons
    // that the client's sentence names.
    EXPECT_EQ(Send("4\n"), "range 3\n");
}

TEST_F(LaunchRequestsTest, GarbageIsClosedUnansweredAndTheBarGoesOn)
{
    StartWith(2);
    // Each sample departs from digits and one newline: words, two numbers, a sign, no newline, no
    // digits, a carriage return. The last would otherwise name button 2, which is shown.
    for (const std::string garbage : {"xterm -e rm\n", "1 2\n", "-1\n", "12345", "\n", "2\r\n"})
        EXPECT_EQ(Send(garbage), "") << ::testing::PrintToString(garbage);
    EXPECT_FALSE(App().Bar()->Flashing());
    Time.Advance(1000);
    EXPECT_TRUE(Launcher.Started.empty());
    EXPECT_EQ(Ask(1).Status, 0) << "the bar still answers";
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, std::vector<std::string> {"/bin/program-0"});
}

TEST_F(LaunchRequestsTest, ASenderThatSaysNothingIsDroppedAfterTheWait)
{
    StartWith(2);
    const std::string answer = Send(""); // connects and waits for the bar to close the connection
    // The poll in Exchange would have added "<still open>" after 3 s, so an empty answer also
    // proves the bar's wait is shorter.
    EXPECT_EQ(answer, "") << "the bar closed the silent connection within its wait";
    EXPECT_EQ(Requests->Server()->Pending(), 0u);
    EXPECT_TRUE(Launcher.Started.empty());
}

// While the dialog is open the bar takes no input, and says so instead of queueing the launch.
TEST_F(LaunchRequestsTest, WhileTheDialogIsOpenTheRequestIsRefusedAsBusy)
{
    StartWith(2);
    App().ShowConfigCentred();
    // Button 1 is shown, so only the open dialog can be the reason for the refusal.
    const LaunchOutcome outcome = Ask(1);
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_NE(outcome.Sentence.find("has its configuration dialog open"), std::string::npos)
        << outcome.Sentence;
    EXPECT_FALSE(App().Bar()->Flashing());
    Time.Advance(1000);
    EXPECT_TRUE(Launcher.Started.empty());
}

TEST_F(LaunchRequestsTest, TheSocketIsPrivateAndGoesWithTheBar)
{
    StartWith(1);
    ASSERT_TRUE(Requests->Server()->Listening()) << Requests->Server()->Problem();
    struct stat status {};
    ASSERT_EQ(::lstat(SocketPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // The mask drops the file type bits, leaving the permissions: read and write for the owner
    // alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    Requests.reset();
    EXPECT_FALSE(Exists(SocketPath())) << "the socket is removed when the bar ends";
    EXPECT_NE(Ask(1).Sentence.find("No bar is running"), std::string::npos);
}

TEST_F(LaunchRequestsTest, ASocketLeftByAKilledBarIsReplaced)
{
    {
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        ASSERT_TRUE(SocketAddress(SocketPath(), address));
        // bind creates the socket file and close does not remove it, so a path remains on which
        // nobody listens, as after a kill.
        ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(left);
    }
    StartWith(1);
    EXPECT_TRUE(Requests->Server()->Listening()) << Requests->Server()->Problem();
    EXPECT_EQ(Ask(1).Status, 0);
}

TEST_F(LaunchRequestsTest, AFileAtTheSocketsPathIsLeftAloneWithAWarning)
{
    // close fails on the -1 of a failed open, so this one check covers both calls.
    ASSERT_EQ(::close(::open(SocketPath().c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    StartWith(1);
    EXPECT_FALSE(Requests->Server()->Listening());
    ASSERT_EQ(Reporter.Count("warning"), 1);
    EXPECT_NE(Reporter.Messages.back().Sentence.find("is not a socket"), std::string::npos)
        << Reporter.Messages.back().Sentence;
    struct stat status {};
    ASSERT_EQ(::lstat(SocketPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode)) << "the file is still there";
    EXPECT_TRUE(App().Bar()->Window().isVisible()) << "the bar runs all the same";
}

TEST_F(LaunchRequestsTest, AConnectionFromAnotherUserIsClosedUnread)
{
    // Only root can give the folder to another user with chown.
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to stand in for another user";
    // The bar stands for user 65534; this process, root, is then the other user.
    Place.UserId = kOtherUser;
    // The constructor made the folder for the old UserId; this one is for the changed Place.
    ASSERT_EQ(::mkdir(LockFolder(Place).c_str(), 0700), 0);
    ASSERT_EQ(::chown(LockFolder(Place).c_str(), kOtherUser, kOtherUser), 0);
    StartWith(2);
    ASSERT_TRUE(Requests->Server()->Listening()) << Requests->Server()->Problem();
    // An empty answer, not "<no connection>", shows that root did connect and that the bar then
    // closed the connection without answering.
    EXPECT_EQ(Send("1\n"), "");
    EXPECT_FALSE(App().Bar()->Flashing());
    EXPECT_TRUE(Launcher.Started.empty());
}

// The widget tests run on Qt's offscreen platform, which is not X11.
TEST_F(LaunchRequestsTest, KeysOffX11SayTheyNeedItAndPointToLaunch)
{
    StartWith(2, true);
    // With keys asked for, the object exists even off X11 but holds no numbers; without them
    // Keys() is null.
    ASSERT_NE(Requests->Keys(), nullptr);
    EXPECT_TRUE(Requests->Keys()->HeldNumbers().empty());
    ASSERT_EQ(Reporter.Count("warning"), 1);
    const std::string& sentence = Reporter.Messages.back().Sentence;
    EXPECT_NE(sentence.find("--keys needs an X11 display"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find("MastlineBeta --launch N"), std::string::npos) << sentence;
    EXPECT_EQ(Ask(2).Status, 0) << "the socket works all the same";
}

// The keys are the desktop's: a key it reports starts its button as a request does.
TEST_F(LaunchRequestsTest, AKeyTheDesktopReportsFlashesAndStartsItsButton)
{
    StartWith(3, true);
    // Stops the test here if no handler was set, before the calls below use it.
    ASSERT_TRUE(Desk.KeyPressed) << "the keys were not asked of the desktop";
    Desk.KeyPressed(5);
    EXPECT_FALSE(App().Bar()->Flashing()) << "button 5 is not shown";
    Desk.KeyPressed(2);
    EXPECT_TRUE(App().Bar()->Flashing());
    ASSERT_TRUE(RunFlashToItsEnd());
    EXPECT_EQ(Launcher.Started, std::vector<std::string> {"/bin/program-1"});
}

TEST_F(LaunchRequestsTest, WithoutKeysAskedForTheDesktopKeepsItsKeys)
{
    StartWith(3);
    EXPECT_FALSE(Desk.KeyPressed) << "the keys were taken though --keys was not given";
    EXPECT_EQ(Requests->Keys(), nullptr);
}

TEST(ButtonKeys, TheSentenceNamesTheKeysTakenAndWhatToDoInstead)
{
    EXPECT_EQ(X11ButtonKeys::TakenSentence({}), "");
    EXPECT_EQ(X11ButtonKeys::TakenSentence({3}),
              "Super+3 is taken by another program; the bar's other keys work. To start that button from the "
              "keyboard, bind MastlineBeta --launch 3 to another key in your desktop's settings.");
    // Button 10 has the key Super+0 but keeps its number 10 for --launch, so the sentence shows
    // both forms.
    EXPECT_EQ(X11ButtonKeys::TakenSentence({1, 10}),
              "Super+1 and Super+0 are taken by another program; the bar's other keys work. To start those "
              "buttons from the keyboard, bind MastlineBeta --launch N (N: 1, 10) to another key in your "
              "desktop's settings.");
    EXPECT_EQ(X11ButtonKeys::KeyName(10), "Super+0");
    EXPECT_EQ(X11ButtonKeys::KeyName(9), "Super+9");
}

} // namespace
} // namespace mastline::testing
