// DetachedLaunchTest.cpp: what a detached program gets besides its arguments: its folder and environment;
// and that the processes which borrow the caller's memory leave the caller's own state as it was.
#include "platform/programs/DetachedLaunch.h"

#include "tests/support/ProbeRecord.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace mastline {
namespace {

using testing::ProbeRecord;
using testing::ScopedVariable;
using testing::TempDir;

std::vector<ProbeRecord> WaitForRecords(const std::string& out, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<ProbeRecord> records;
    while ((records = testing::ReadProbeRecords(out)).size() < count &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return records;
}

TEST(DetachedLaunchTest, TheContextGivesTheWorkingFolderAndTheWholeEnvironment)
{
    TempDir dir;
    const std::string out = dir.File("probe.out");
    ScopedVariable outVariable("MASTLINE_PROBE_OUT", out);
    ScopedVariable inherited("DESKTOP_STARTUP_ID", "from-the-bar");
    std::filesystem::create_directories(dir.File("work folder"));
    char own[4096] {};
    ASSERT_NE(getcwd(own, sizeof own), nullptr);
    const std::string probe = testing::ProbeProgramPath();

    ASSERT_EQ(LaunchDetached(probe, {probe}).At, LaunchOutcome::Stage::Started);
    LaunchContext context {dir.File("work folder"), std::vector<std::string> {"MASTLINE_PROBE_OUT=" + out,
                                                                              "DESKTOP_STARTUP_ID=given"}};
    ASSERT_EQ(LaunchDetached(probe, {probe}, context).At, LaunchOutcome::Stage::Started);
    context.Environment = std::vector<std::string> {"MASTLINE_PROBE_OUT=" + out};
    ASSERT_EQ(LaunchDetached(probe, {probe}, context).At, LaunchOutcome::Stage::Started);

    const std::vector<ProbeRecord> records = WaitForRecords(out, 3);
    ASSERT_EQ(records.size(), 3u);
    // Detached processes record in whatever order they run: find each start by the id it was given.
    const auto withId = [&records](const std::optional<std::string>& id) {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&](const ProbeRecord& record) { return record.StartupId == id; });
        return found == records.end() ? ProbeRecord {} : *found; // Pid 0: no start had the id
    };
    EXPECT_EQ(withId("from-the-bar").WorkingFolder, own) << "the bar's own environment and folder";
    EXPECT_EQ(withId("given").WorkingFolder, dir.File("work folder"));
    EXPECT_NE(withId(std::nullopt).Pid, 0) << "a whole environment without the id gives the program none";
}

TEST(DetachedLaunchTest, AFolderThatCannotBeEnteredIsReported)
{
    TempDir dir;
    const std::string out = dir.File("probe.out");
    ScopedVariable outVariable("MASTLINE_PROBE_OUT", out);
    dir.Write("plain file", "");
    const std::string probe = testing::ProbeProgramPath();
    struct Case {
        std::string Folder;
        int Error;
    };
    for (const Case& c : {Case {dir.File("missing"), ENOENT}, Case {dir.File("plain file"), ENOTDIR}}) {
        const LaunchOutcome outcome = LaunchDetached(probe, {probe}, {c.Folder, std::nullopt});
        EXPECT_EQ(outcome.At, LaunchOutcome::Stage::Entering) << c.Folder;
        EXPECT_EQ(outcome.Error, c.Error) << c.Folder;
    }
}

// What the cloned processes change in themselves and must not change in the caller.
struct CallerState {
    std::string Folder;
    bool DescriptorOpen;
    void (*UserHandler)(int);
    void (*PipeHandler)(int);
    bool UserSignalBlocked;

    static CallerState Now(int descriptor)
    {
        struct sigaction user {};
        struct sigaction pipe {};
        sigaction(SIGUSR2, nullptr, &user);
        sigaction(SIGPIPE, nullptr, &pipe);
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        return {std::filesystem::current_path().string(), fcntl(descriptor, F_GETFD) >= 0, user.sa_handler,
                pipe.sa_handler, sigismember(&mask, SIGUSR1) == 1};
    }
    bool operator==(const CallerState&) const = default;
};

void OwnHandler(int) {}

TEST(DetachedLaunchTest, ALaunchLeavesTheCallersFolderDescriptorsAndSignalsAsTheyWere)
{
    TempDir dir;
    const std::string out = dir.File("probe.out");
    ScopedVariable outVariable("MASTLINE_PROBE_OUT", out);
    const std::string probe = testing::ProbeProgramPath();
    const int descriptor = open("/dev/zero", O_RDONLY); // without O_CLOEXEC: the program closes its copy
    ASSERT_GE(descriptor, 0);
    struct sigaction own {};
    own.sa_handler = OwnHandler;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldUser {};
    struct sigaction oldPipe {};
    sigaction(SIGUSR2, &own, &oldUser);
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigset_t blocked;
    sigset_t oldMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

    const CallerState before = CallerState::Now(descriptor);
    struct Case {
        std::string Program;
        std::string Folder;
        LaunchOutcome::Stage At;
    };
    const std::vector<Case> cases {
        {probe, dir.Path(), LaunchOutcome::Stage::Started},           // in another folder
        {probe, dir.File("missing"), LaunchOutcome::Stage::Entering}, // after a chdir that failed
        {dir.File("missing"), "", LaunchOutcome::Stage::Starting},    // after an exec that failed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaunchDetached(c.Program, {c.Program}, {c.Folder, std::nullopt}).At, c.At) << c.Program;
        EXPECT_TRUE(CallerState::Now(descriptor) == before) << c.Program << " in " << c.Folder;
    }
    const std::vector<ProbeRecord> records = WaitForRecords(out, 1);

    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGUSR2, &oldUser, nullptr);
    close(descriptor);
    EXPECT_TRUE(before.DescriptorOpen && before.UserHandler == OwnHandler && before.PipeHandler == SIG_IGN &&
                before.UserSignalBlocked);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Descriptors.count(descriptor), 0u);
}

} // namespace
} // namespace mastline
