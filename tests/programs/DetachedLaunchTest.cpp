// DetachedLaunchTest.cpp: what a detached program gets besides its arguments: its folder and environment.
#include "platform/programs/DetachedLaunch.h"

#include "tests/support/ProbeRecord.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <chrono>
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
    EXPECT_EQ(records[0].WorkingFolder, own);
    EXPECT_EQ(records[0].StartupId, "from-the-bar");
    EXPECT_EQ(records[1].WorkingFolder, dir.File("work folder"));
    EXPECT_EQ(records[1].StartupId, "given");
    EXPECT_EQ(records[2].StartupId, std::nullopt);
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

} // namespace
} // namespace mastline
