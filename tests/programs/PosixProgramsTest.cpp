// PosixProgramsTest.cpp: real detached starts, inspected through the probe program.
#include "platform/programs/PosixPrograms.h"

#include "platform/StartupFeedback.h"
#include "tests/support/ProbeRecord.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace mastline {
namespace {

using testing::ProbeRecord;
using testing::ScopedVariable;
using testing::TempDir;

const char* const kAdvice = ". Check the button's program in the configuration dialog.";

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Children of this process that are zombies, from /proc/<pid>/stat ("pid (comm) state ppid ...").
std::vector<long> ZombieChildren()
{
    std::vector<long> zombies;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos || close + 4 >= line.size())
            continue;
        const char state = line[close + 2];
        const long parent = std::atol(line.c_str() + close + 4);
        if (parent == getpid() && state == 'Z')
            zombies.push_back(std::stol(name));
    }
    return zombies;
}

std::string StatusField(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", field.size() + 1));
    return {};
}

class PosixProgramsTest : public ::testing::Test {
protected:
    PosixProgramsTest()
        : m_out(m_dir.File("probe.out")), m_outVariable("MASTLINE_PROBE_OUT", m_out),
          m_holdVariable("MASTLINE_PROBE_HOLD_UNTIL", std::nullopt)
    {
        std::filesystem::create_directories(m_dir.File("bin"));
    }

    // Waits (generously) until the probes have written count records.
    std::vector<ProbeRecord> WaitForRecords(std::size_t count, bool finished = false) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<ProbeRecord> records;
        do {
            records = testing::ReadProbeRecords(m_out);
            const bool allFinished =
                std::all_of(records.begin(), records.end(), [](const ProbeRecord& r) { return r.Finished; });
            if (records.size() >= count && (!finished || allFinished))
                return records;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < deadline);
        return records;
    }

    // The probe under another name in the folder bin.
    std::string LinkProbe(const std::string& name, const std::string& folder = "bin") const
    {
        std::filesystem::create_directories(m_dir.File(folder));
        std::string path = m_dir.File(folder + "/" + name);
        std::filesystem::create_symlink(testing::ProbeProgramPath(), path);
        return path;
    }

    void WriteExecutable(const std::string& name, const std::string& content) const
    {
        m_dir.Write(name, content);
        chmod(m_dir.File(name).c_str(), 0755);
    }

    TempDir m_dir;
    std::string m_out;
    ScopedVariable m_outVariable;
    ScopedVariable m_holdVariable;
    PosixPrograms m_programs;
};

TEST_F(PosixProgramsTest, TheProgramGetsExactlyItsArguments)
{
    struct Case {
        std::string CommandLine;
        std::string Argv0;
        std::vector<std::string> Arguments;
    };
    const std::string probe = testing::ProbeProgramPath();
    const std::string withBlanks = LinkProbe("probe prog", "dir with blanks");
    LinkProbe("mastline-probe");
    ScopedVariable path("PATH", m_dir.File("bin"));
    m_dir.Write("an entry.desktop", "[Desktop Entry]\nType=Application\nExec=missing-program\n");
    const std::string entry = m_dir.File("an entry.desktop");
    const std::vector<Case> cases {
        {Quoted(probe) + " plain words", probe, {"plain", "words"}},
        {Quoted(probe) + " \"two words\"  x", probe, {"two words", "x"}},
        {Quoted(probe) + " ; | > $HOME * `id` && 2>&1",
         probe,
         {";", "|", ">", "$HOME", "*", "`id`", "&&", "2>&1"}},
        {Quoted(probe) + " say \"\"\"quoted\"\"\"", probe, {"say", "\"quoted\""}},
        {withBlanks, withBlanks, {}},                            // unquoted path with blanks
        {"mastline-probe --name", "mastline-probe", {"--name"}}, // a bare name on the search path
        // An entry as the last word is the program's argument, not the program.
        {"mastline-probe \"" + entry + "\"", "mastline-probe", {entry}},
        {"mastline-probe org.example.App.desktop", "mastline-probe", {"org.example.App.desktop"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        StartResult result = m_programs.StartCommandLine(c.CommandLine);
        ASSERT_TRUE(result.Started) << c.CommandLine << ": " << result.Reason;
        std::vector<ProbeRecord> records = WaitForRecords(i + 1);
        ASSERT_EQ(records.size(), i + 1) << c.CommandLine;
        EXPECT_EQ(records.back().Argv0, c.Argv0) << c.CommandLine;
        EXPECT_EQ(records.back().Arguments, c.Arguments) << c.CommandLine;
    }
}

TEST_F(PosixProgramsTest, TheProgramInheritsNoDescriptorButTheStandardOnes)
{
    const int leakedFile = open("/dev/zero", O_RDONLY); // deliberately without O_CLOEXEC
    int leakedPipe[2];
    ASSERT_GE(leakedFile, 0);
    ASSERT_EQ(pipe(leakedPipe), 0);
    ASSERT_EQ(fcntl(leakedFile, F_GETFD) & FD_CLOEXEC, 0);

    ASSERT_TRUE(m_programs.StartCommandLine(Quoted(testing::ProbeProgramPath())).Started);
    std::vector<ProbeRecord> records = WaitForRecords(1);
    close(leakedFile);
    close(leakedPipe[0]);
    close(leakedPipe[1]);

    ASSERT_EQ(records.size(), 1u);
    std::vector<int> descriptors;
    for (const auto& [descriptor, target] : records[0].Descriptors)
        descriptors.push_back(descriptor);
    EXPECT_EQ(descriptors, (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(records[0].Descriptors[0], "/dev/null");
}

TEST_F(PosixProgramsTest, TheProgramRunsInItsOwnSessionWithDefaultSignals)
{
    // What the bar may have: ignored and blocked signals, which a started program must not inherit.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldPipe {};
    struct sigaction oldHangUp {};
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigaction(SIGHUP, &ignore, &oldHangUp);
    // glibc's internal signals too, which glibc's own sigaction neither sets nor resets.
    const unsigned long kernelIgnore[4] {reinterpret_cast<unsigned long>(SIG_IGN)};
    unsigned long oldInternal[2][4] {};
    for (int i = 0; i < 2; ++i)
        syscall(SYS_rt_sigaction, __SIGRTMIN + i, kernelIgnore, oldInternal[i], (_NSIG - 1) / 8);
    sigset_t blocked;
    sigset_t oldMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);
    const std::string parentIgnored = StatusField("SigIgn");
    const std::string parentBlocked = StatusField("SigBlk");

    StartResult result = m_programs.StartCommandLine(Quoted(testing::ProbeProgramPath()));
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGHUP, &oldHangUp, nullptr);
    for (int i = 0; i < 2; ++i)
        syscall(SYS_rt_sigaction, __SIGRTMIN + i, oldInternal[i], nullptr, (_NSIG - 1) / 8);

    const unsigned long long internalBits = 3ULL << (__SIGRTMIN - 1);
    EXPECT_EQ(std::stoull(parentIgnored, nullptr, 16) & internalBits, internalBits);
    EXPECT_NE(parentBlocked, "0000000000000000");
    ASSERT_TRUE(result.Started) << result.Reason;
    std::vector<ProbeRecord> records = WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].SigIgn, "0000000000000000");
    EXPECT_EQ(records[0].SigBlk, "0000000000000000");
    EXPECT_EQ(records[0].SessionId, records[0].Pid);
    EXPECT_EQ(records[0].ProcessGroup, records[0].Pid);
    EXPECT_NE(records[0].SessionId, getsid(0));
}

TEST_F(PosixProgramsTest, FiftyStartsLeaveNoZombieAndOtherChildrenAlone)
{
    // A child of our own that has exited and not yet been waited for: only we may reap it.
    const pid_t own = fork();
    ASSERT_GE(own, 0);
    if (own == 0)
        _exit(7);

    const std::string probe = Quoted(testing::ProbeProgramPath());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(m_programs.StartCommandLine(probe + " " + std::to_string(i)).Started) << i;
    EXPECT_EQ(WaitForRecords(50).size(), 50u);

    int status = 0;
    ASSERT_EQ(waitpid(own, &status, 0), own);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
    EXPECT_EQ(ZombieChildren(), std::vector<long> {});
}

TEST_F(PosixProgramsTest, TheProgramKeepsRunningWhenTheBarExits)
{
    const std::string release = m_dir.File("release");
    ScopedVariable hold("MASTLINE_PROBE_HOLD_UNTIL", release);
    const pid_t bar = fork();
    ASSERT_GE(bar, 0);
    if (bar == 0) {
        PosixPrograms programs;
        _exit(programs.StartCommandLine(Quoted(testing::ProbeProgramPath())).Started ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(bar, &status, 0), bar);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The bar is gone; the program still waits for its release.
    std::vector<ProbeRecord> records = WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].Finished);
    EXPECT_EQ(kill(static_cast<pid_t>(records[0].Pid), 0), 0);

    m_dir.Write("release", "");
    records = WaitForRecords(1, true);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].Finished);
}

TEST_F(PosixProgramsTest, AFailedStartIsASentenceNamingTheCommandAndTheReason)
{
    WriteExecutable("garbage", std::string("\x01\x02\x03 not a program\n"));
    WriteExecutable("orphan script", "#!/nonexistent/interpreter\n");
    std::filesystem::create_directories(m_dir.File("folder"));
    ScopedVariable path("PATH", m_dir.File("bin"));
    const std::string garbage = m_dir.File("garbage");
    const std::string orphan = m_dir.File("orphan script");
    const std::string folder = m_dir.File("folder");
    struct Case {
        std::string CommandLine;
        std::string Reason;
    };
    const std::vector<Case> cases {
        {"missing-program --x",
         "Could not start \"missing-program --x\": missing-program was not found on the search path"},
        {"", "Could not start \"\": the command line is empty"},
        {"\"unclosed", "Could not start \"\"unclosed\": a double quote in the command line is not closed"},
        {folder, "Could not start \"" + folder + "\": " + folder + " is a folder, not a program"},
        {garbage,
         "Could not start \"" + garbage + "\": " + garbage + " is not in a format this system can run"},
        {orphan, "Could not start \"" + orphan + "\": " + orphan +
                     " could not be run because a file it needs, such as the interpreter named in its first "
                     "line, was not found"},
    };
    for (const Case& c : cases) {
        StartResult result = m_programs.StartCommandLine(c.CommandLine);
        EXPECT_FALSE(result.Started) << c.CommandLine;
        EXPECT_EQ(result.Reason, c.Reason + kAdvice);
    }
    EXPECT_EQ(ZombieChildren(), std::vector<long> {});
}

TEST_F(PosixProgramsTest, TheFileManagerOpensTheHomeFolder)
{
    const std::string home = m_dir.File("home");
    LinkProbe("xdg-open");
    ScopedVariable path("PATH", m_dir.File("bin"));
    {
        ScopedVariable homeVariable("HOME", home);
        StartResult result = m_programs.StartFileManager();
        ASSERT_TRUE(result.Started) << result.Reason;
    }
    ASSERT_EQ(WaitForRecords(1).size(), 1u);
    {
        // Without HOME the account's home folder is opened.
        ScopedVariable homeVariable("HOME", std::nullopt);
        ASSERT_TRUE(m_programs.StartFileManager().Started);
    }
    std::vector<ProbeRecord> records = WaitForRecords(2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Argv0, "xdg-open");
    EXPECT_EQ(records[0].Arguments, std::vector<std::string> {home});
    EXPECT_EQ(records[1].Arguments, std::vector<std::string> {getpwuid(getuid())->pw_dir});
}

TEST_F(PosixProgramsTest, WithoutXdgOpenTheFileManagerFailureSaysWhatToInstall)
{
    ScopedVariable path("PATH", m_dir.File("bin"));
    StartResult result = m_programs.StartFileManager();
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.Reason,
              "Could not open your home folder in the file manager: xdg-open was not found on the "
              "search path. Install the xdg-utils package.");
}

TEST_F(PosixProgramsTest, DateAndTimeSettingsStartTheFirstProgramPresent)
{
    struct Case {
        std::string CurrentDesktop;
        std::vector<std::string> Present;
        std::string Argv0;
        std::vector<std::string> Arguments;
    };
    const std::vector<Case> cases {
        {"", {"gnome-control-center", "systemsettings"}, "gnome-control-center", {"datetime"}},
        {"KDE", {"gnome-control-center", "systemsettings"}, "systemsettings", {"kcm_clock"}},
        {"KDE", {"lxqt-admin-time"}, "lxqt-admin-time", {}}, // the desktop's own is not installed
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string folder = "bin" + std::to_string(i);
        for (const std::string& name : c.Present)
            LinkProbe(name, folder);
        ScopedVariable path("PATH", m_dir.File(folder));
        ScopedVariable desktop("XDG_CURRENT_DESKTOP", c.CurrentDesktop);
        StartResult result = m_programs.StartDateTimeSettings();
        ASSERT_TRUE(result.Started) << c.CurrentDesktop << ": " << result.Reason;
        std::vector<ProbeRecord> records = WaitForRecords(i + 1);
        ASSERT_EQ(records.size(), i + 1);
        EXPECT_EQ(records.back().Argv0, c.Argv0) << c.CurrentDesktop;
        EXPECT_EQ(records.back().Arguments, c.Arguments) << c.CurrentDesktop;
    }
}

TEST_F(PosixProgramsTest, WithoutAnyDateAndTimeProgramTheFailureNamesThoseLookedFor)
{
    ScopedVariable path("PATH", m_dir.File("bin"));
    ScopedVariable desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    StartResult result = m_programs.StartDateTimeSettings();
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.Reason,
              "Could not open the date and time settings: none of gnome-control-center, "
              "systemsettings, cinnamon-settings, lxqt-admin-time, time-admin was found on the "
              "search path. Install the settings program of your desktop.");
}

// Records what the programs announce; ids are "id-1", "id-2", ...
class RecordingFeedback : public StartupFeedback {
public:
    std::string Begin(const StartupAnnouncement& announcement) override
    {
        Announcements.push_back(announcement);
        return "id-" + std::to_string(Announcements.size());
    }
    void End(const std::string& id, StartupEnd when) override { Ends.emplace_back(id, when); }

    std::vector<StartupAnnouncement> Announcements;
    std::vector<std::pair<std::string, StartupEnd>> Ends;
};

TEST_F(PosixProgramsTest, ADesktopEntryStartsItsExecInItsFolderAndIsAnnounced)
{
    LinkProbe("entry-probe");
    std::filesystem::create_directories(m_dir.File("data/applications"));
    std::filesystem::create_directories(m_dir.File("work"));
    m_dir.Write("data/applications/probe.desktop", "[Desktop Entry]\nType=Application\nName=Probe\n"
                                                   "Icon=probe-icon\nStartupWMClass=ProbeClass\n"
                                                   "Exec=entry-probe --name %c %f\nPath=" +
                                                       m_dir.File("work") + "\n");
    m_dir.Write("data/applications/quiet.desktop",
                "[Desktop Entry]\nType=Application\nExec=entry-probe\nStartupNotify=false\n");
    ScopedVariable path("PATH", m_dir.File("bin"));
    ScopedVariable dataHome("XDG_DATA_HOME", m_dir.File("data"));
    ScopedVariable inherited("DESKTOP_STARTUP_ID", "the-bars-own");
    RecordingFeedback feedback;
    PosixPrograms programs(feedback);

    ASSERT_TRUE(programs.StartCommandLine("probe.desktop").Started);
    ASSERT_TRUE(programs.StartCommandLine("quiet.desktop").Started);
    ASSERT_TRUE(programs.StartCommandLine("entry-probe plain").Started);
    const std::vector<ProbeRecord> records = WaitForRecords(3);
    ASSERT_EQ(records.size(), 3u);
    // Three detached processes write their records in whatever order they run: find each by its arguments.
    const auto startedWith = [&records](const std::vector<std::string>& arguments) -> const ProbeRecord& {
        const auto found = std::find_if(records.begin(), records.end(), [&](const ProbeRecord& record) {
            return record.Arguments == arguments;
        });
        EXPECT_NE(found, records.end())
            << "no probe was started with " << ::testing::PrintToString(arguments);
        return found == records.end() ? records.front() : *found;
    };
    const ProbeRecord& entry = startedWith({"--name", "Probe"});
    EXPECT_EQ(entry.WorkingFolder, m_dir.File("work"));
    EXPECT_EQ(entry.StartupId, "id-1");
    EXPECT_EQ(startedWith({}).StartupId, std::nullopt); // the entry says it cannot end an announcement
    EXPECT_EQ(startedWith({"plain"}).StartupId, "id-2");

    ASSERT_EQ(feedback.Announcements.size(), 2u);
    const StartupAnnouncement& announced = feedback.Announcements[0];
    EXPECT_EQ(announced.Name, "Probe");
    EXPECT_EQ(announced.Binary, "entry-probe");
    EXPECT_EQ(announced.Icon, "probe-icon");
    EXPECT_EQ(announced.WmClass, "ProbeClass");
    EXPECT_EQ(announced.ApplicationId, m_dir.File("data/applications/probe.desktop"));
    EXPECT_EQ(feedback.Announcements[1].Name, "entry-probe");
    EXPECT_EQ(feedback.Ends, (std::vector<std::pair<std::string, StartupEnd>> {
                                 {"id-1", StartupEnd::AfterTimeout}, {"id-2", StartupEnd::AfterTimeout}}));
}

// A link is opened by the xdg-open on the search path, started as any program is, its address one argument
// that no shell ever reads, and announced as the entry.
TEST_F(PosixProgramsTest, ALinkOpensItsAddressWithTheOpener)
{
    LinkProbe("xdg-open");
    std::filesystem::create_directories(m_dir.File("data/applications"));
    const std::string url = "https://example.org/a b?q=\"x\" 'y';touch " + m_dir.File("shell-ran") + ";$HOME";
    m_dir.Write("data/applications/site.desktop",
                "[Desktop Entry]\nType=Link\nName=Site\nIcon=site-icon\nURL=" + url + "\n");
    ScopedVariable path("PATH", m_dir.File("bin"));
    ScopedVariable dataHome("XDG_DATA_HOME", m_dir.File("data"));
    RecordingFeedback feedback;
    PosixPrograms programs(feedback);

    const StartResult result = programs.StartCommandLine("site.desktop");
    ASSERT_TRUE(result.Started) << result.Reason;
    const std::vector<ProbeRecord> records = WaitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Argv0, "xdg-open");
    EXPECT_EQ(records[0].Arguments, std::vector<std::string> {url});
    EXPECT_EQ(records[0].StartupId, "id-1");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("shell-ran")));
    ASSERT_EQ(feedback.Announcements.size(), 1u);
    EXPECT_EQ(feedback.Announcements[0].Name, "Site");
    EXPECT_EQ(feedback.Announcements[0].Binary, "xdg-open");
    EXPECT_EQ(feedback.Announcements[0].Icon, "site-icon");

    m_dir.Write("data/applications/nowhere.desktop", "[Desktop Entry]\nType=Link\nName=Nowhere\n");
    EXPECT_EQ(m_programs.StartCommandLine("nowhere.desktop").Reason,
              "Could not start \"nowhere.desktop\": " + m_dir.File("data/applications/nowhere.desktop") +
                  " is a link (its Type key is Link) without a URL key, so it names no address to open" +
                  kAdvice);
}

// What a shell adds to the environment of its own.
bool SetByTheShell(const std::string& variable)
{
    for (const char* name : {"PWD=", "OLDPWD=", "SHLVL=", "_="})
        if (variable.starts_with(name))
            return true;
    return false;
}

std::set<std::string> EnvironmentNow()
{
    std::set<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (!SetByTheShell(*variable))
            variables.insert(*variable);
    return variables;
}

// The bar sets variables for its own toolkit once it has taken its start environment (another platform,
// no shared memory, a user's choice overridden); a program started from it sees none of that.
TEST_F(PosixProgramsTest, TheProgramGetsTheEnvironmentTheBarWasStartedWith)
{
    const std::string out = m_dir.File("env.txt");
    ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
    ScopedVariable sharedMemory("QT_XCB_NO_MITSHM", std::nullopt);
    ScopedVariable bypass("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", std::nullopt);
    ScopedVariable scale("QT_SCALE_FACTOR", "2");
    ScopedVariable inherited("DESKTOP_STARTUP_ID", "the-bars-own");
    std::set<std::string> expected = EnvironmentNow();
    expected.erase("DESKTOP_STARTUP_ID=the-bars-own");
    expected.insert("DESKTOP_STARTUP_ID=id-1");
    RecordingFeedback feedback;
    PosixPrograms programs(feedback, StartEnvironment::Capture());
    {
        ScopedVariable barPlatform("QT_QPA_PLATFORM", "xcb");
        ScopedVariable barSharedMemory("QT_XCB_NO_MITSHM", "1");
        ScopedVariable barBypass("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", "1");
        ScopedVariable barScale("QT_SCALE_FACTOR", "1");
        const StartResult result = programs.StartCommandLine(
            "/bin/sh -c \"env -0 > '" + out + ".part' && mv '" + out + ".part' '" + out + "'\"");
        ASSERT_TRUE(result.Started) << result.Reason;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(out)) << "the program wrote no environment";
    std::set<std::string> given;
    std::istringstream lines(m_dir.Read("env.txt"));
    for (std::string variable; std::getline(lines, variable, '\0');)
        if (!SetByTheShell(variable))
            given.insert(variable);
    std::vector<std::string> unexpected;
    std::vector<std::string> missing;
    std::set_difference(given.begin(), given.end(), expected.begin(), expected.end(),
                        std::back_inserter(unexpected));
    std::set_difference(expected.begin(), expected.end(), given.begin(), given.end(),
                        std::back_inserter(missing));
    EXPECT_EQ(unexpected, std::vector<std::string> {})
        << "the program got these, which the bar was not started with";
    EXPECT_EQ(missing, std::vector<std::string> {}) << "the program lacked these";
}

TEST_F(PosixProgramsTest, AStartThatFailsEndsItsAnnouncementAtOnceAndOneNeverResolvedHasNone)
{
    WriteExecutable("garbage", std::string("\x01\x02 not a program\n"));
    ScopedVariable path("PATH", m_dir.File("bin"));
    RecordingFeedback feedback;
    PosixPrograms programs(feedback);

    EXPECT_FALSE(programs.StartCommandLine(m_dir.File("garbage")).Started);
    EXPECT_FALSE(programs.StartCommandLine("missing-program").Started);
    EXPECT_FALSE(programs.StartCommandLine("missing.desktop").Started);
    ASSERT_EQ(feedback.Announcements.size(), 1u);
    EXPECT_EQ(feedback.Announcements[0].Binary, "garbage");
    EXPECT_EQ(feedback.Ends, (std::vector<std::pair<std::string, StartupEnd>> {{"id-1", StartupEnd::Now}}));
}

TEST_F(PosixProgramsTest, ADesktopEntryThatCannotStartIsASentenceNamingTheEntry)
{
    std::filesystem::create_directories(m_dir.File("data/applications"));
    m_dir.Write("data/applications/hidden.desktop",
                "[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n");
    ScopedVariable dataHome("XDG_DATA_HOME", m_dir.File("data"));
    const StartResult result = m_programs.StartCommandLine("hidden.desktop");
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.Reason,
              "Could not start \"hidden.desktop\": " + m_dir.File("data/applications/hidden.desktop") +
                  " is hidden (its Hidden key is true), which marks the entry as deleted" + kAdvice);
}

} // namespace
} // namespace mastline
