// DetachedLaunch.cpp: the double fork of detached programs and the report of a failed exec.
#include "platform/programs/DetachedLaunch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mastline {

namespace {

// What the pipe carries when a start fails; nothing at all when the exec succeeds.
struct Failure {
    LaunchOutcome::Stage At;
    int Error;
};

// Blocks every signal for its life, so that no handler of the bar runs in the forked processes.
class AllSignalsBlocked {
public:
    AllSignalsBlocked()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &m_previous);
    }
    ~AllSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    AllSignalsBlocked(const AllSignalsBlocked&) = delete;
    AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

private:
    sigset_t m_previous {};
};

[[noreturn]] void Fail(int reportPipe, LaunchOutcome::Stage at, int error)
{
    const Failure failure {at, error};
    while (write(reportPipe, &failure, sizeof failure) < 0 && errno == EINTR) {
    }
    _exit(127);
}

// Every signal to its default action. The raw call, because glibc's sigaction refuses glibc's own
// internal signals. An all-zero kernel sigaction is SIG_DFL with no flags and an empty mask whatever the
// architecture's layout; SIGKILL and SIGSTOP are refused and are at their default anyway.
void ResetSignalDispositions()
{
    static const unsigned long kDefaultAction[8] {};
    for (int signal = 1; signal < _NSIG; ++signal)
        syscall(SYS_rt_sigaction, signal, kDefaultAction, nullptr, (_NSIG - 1) / 8);
}

// Closes every descriptor from 3 up but the report pipe, which closes itself on exec.
int CloseInherited(int reportPipe)
{
    if (reportPipe > 3 && close_range(3, reportPipe - 1, 0) != 0)
        return errno;
    if (close_range(reportPipe + 1, ~0U, 0) != 0)
        return errno;
    return 0;
}

// What the program's process needs, all of it built before the fork.
struct ProgramImage {
    const char* Program;
    char* const* Argv;
    char* const* Environment;
    const char* WorkingFolder; // null: stay where the bar is
};

[[noreturn]] void RunProgram(const ProgramImage& image, int reportPipe)
{
    if (setsid() < 0)
        Fail(reportPipe, LaunchOutcome::Stage::Preparing, errno);
    ResetSignalDispositions();
    const int input = open("/dev/null", O_RDONLY);
    if (input < 0)
        Fail(reportPipe, LaunchOutcome::Stage::Preparing, errno);
    if (input != STDIN_FILENO && (dup2(input, STDIN_FILENO) < 0 || close(input) != 0))
        Fail(reportPipe, LaunchOutcome::Stage::Preparing, errno);
    if (const int error = CloseInherited(reportPipe))
        Fail(reportPipe, LaunchOutcome::Stage::Preparing, error);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (image.WorkingFolder && chdir(image.WorkingFolder) != 0)
        Fail(reportPipe, LaunchOutcome::Stage::Entering, errno);
    execve(image.Program, image.Argv, image.Environment);
    Fail(reportPipe, LaunchOutcome::Stage::Starting, errno);
}

[[noreturn]] void RunIntermediate(const ProgramImage& image, int reportPipe)
{
    const pid_t child = _Fork();
    if (child == 0)
        RunProgram(image, reportPipe);
    if (child < 0)
        Fail(reportPipe, LaunchOutcome::Stage::Preparing, errno);
    _exit(0);
}

// A close-on-exec pipe whose ends are above the standard descriptors, which the program's process
// rearranges. Returns an errno value, 0 on success.
int OpenReportPipe(int (&ends)[2])
{
    if (pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    for (int& end : ends) {
        if (end > STDERR_FILENO)
            continue;
        const int moved = fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int error = errno;
        close(end);
        end = moved;
        if (moved < 0) {
            close(ends[0] >= 0 ? ends[0] : ends[1]);
            return error;
        }
    }
    return 0;
}

// Reads the report until end of file: the program's exec or its failure.
LaunchOutcome ReadReport(int reportPipe)
{
    Failure failure {};
    ssize_t got;
    do
        got = read(reportPipe, &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return {};
    if (got != static_cast<ssize_t>(sizeof failure))
        return {LaunchOutcome::Stage::Preparing, got < 0 ? errno : EIO};
    return {failure.At, failure.Error};
}

void WaitForIntermediate(pid_t intermediate)
{
    int status = 0;
    // ECHILD (SIGCHLD ignored, so the system reaped it already) leaves nothing to reap.
    while (waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
}

std::vector<char*> NullTerminated(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

LaunchOutcome LaunchDetached(const std::string& program, const std::vector<std::string>& arguments,
                             const LaunchContext& context)
{
    // Built before the fork: the forked processes of a multi-threaded program must not allocate.
    const std::vector<char*> argv = NullTerminated(arguments);
    const std::vector<char*> environment =
        context.Environment ? NullTerminated(*context.Environment) : std::vector<char*> {};
    const ProgramImage image {program.c_str(), argv.data(),
                              context.Environment ? environment.data() : environ,
                              context.WorkingFolder.empty() ? nullptr : context.WorkingFolder.c_str()};

    int report[2];
    if (const int error = OpenReportPipe(report))
        return {LaunchOutcome::Stage::Preparing, error};
    pid_t intermediate;
    int forkError = 0;
    {
        AllSignalsBlocked blocked;
        // _Fork runs no atfork handlers: they may take locks of the bar's other threads, and the forked
        // processes make only async-signal-safe calls.
        intermediate = _Fork();
        if (intermediate == 0)
            RunIntermediate(image, report[1]);
        forkError = errno;
    }
    close(report[1]);
    if (intermediate < 0) {
        close(report[0]);
        return {LaunchOutcome::Stage::Preparing, forkError};
    }
    const LaunchOutcome outcome = ReadReport(report[0]);
    close(report[0]);
    WaitForIntermediate(intermediate);
    return outcome;
}

} // namespace mastline
