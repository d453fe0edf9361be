// DetachedLaunch.cpp: the double clone of detached programs and the report of a failed exec.
#include "platform/programs/DetachedLaunch.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The code that runs in the cloned processes is left uninstrumented: it runs on stacks the sanitizers do
// not know, in processes that never return to the caller, and must make only async-signal-safe calls.
#define MASTLINE_CLONED_CODE __attribute__((no_sanitize("address", "undefined")))

namespace mastline {

namespace {

// The kernel's signal set size, which the raw calls take.
constexpr long kKernelSignalSetBytes = (_NSIG - 1) / 8;

// A stack per cloned process; generous for the few calls they make, and a guard page below each.
constexpr std::size_t kStackBytes = std::size_t {64} * 1024;

// What the processes that share the caller's memory need, all of it built before the clone. Failure is
// the one thing they write: nothing when the exec succeeds.
struct ProgramImage {
    const char* Program;
    char* const* Argv;
    char* const* Environment;
    const char* WorkingFolder; // null: stay where the bar is
    char* ProgramStackTop;
    LaunchOutcome* Failure;
};

// Blocks every signal for its life, glibc's internal ones included (pthread_sigmask would leave those
// open), so that no handler runs in the processes that share the bar's memory.
class AllSignalsBlocked {
public:
    AllSignalsBlocked()
    {
        sigset_t all;
        std::memset(&all, 0xff, sizeof all);
        syscall(SYS_rt_sigprocmask, SIG_SETMASK, &all, &m_previous, kKernelSignalSetBytes);
    }
    ~AllSignalsBlocked()
    {
        syscall(SYS_rt_sigprocmask, SIG_SETMASK, &m_previous, nullptr, kKernelSignalSetBytes);
    }
    AllSignalsBlocked(const AllSignalsBlocked&) = delete;
    AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

private:
    sigset_t m_previous {};
};

// Two stacks with a guard page below each, unmapped when the launch is over.
class CloneStacks {
public:
    CloneStacks() : m_slotBytes(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + kStackBytes)
    {
        void* region = mmap(nullptr, 2 * m_slotBytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (region == MAP_FAILED) {
            m_error = errno;
            return;
        }
        m_region = static_cast<char*>(region);
        const std::size_t guardBytes = m_slotBytes - kStackBytes;
        if (mprotect(m_region, guardBytes, PROT_NONE) != 0 ||
            mprotect(m_region + m_slotBytes, guardBytes, PROT_NONE) != 0)
            m_error = errno;
    }
    ~CloneStacks()
    {
        if (m_region)
            munmap(m_region, 2 * m_slotBytes);
    }
    CloneStacks(const CloneStacks&) = delete;
    CloneStacks& operator=(const CloneStacks&) = delete;

    int Error() const { return m_error; } // an errno value, 0 when both stacks are ready
    char* IntermediateTop() const { return m_region + m_slotBytes; }
    char* ProgramTop() const { return m_region + 2 * m_slotBytes; }

private:
    const std::size_t m_slotBytes;
    char* m_region {nullptr};
    int m_error {0};
};

[[noreturn]] MASTLINE_CLONED_CODE void Fail(LaunchOutcome* failure, LaunchOutcome::Stage at, int error)
{
    failure->At = at;
    failure->Error = error;
    _exit(127);
}

// Every signal to its default action. The raw call, because glibc's sigaction refuses glibc's own
// internal signals. An all-zero kernel sigaction is SIG_DFL with no flags and an empty mask whatever the
// architecture's layout; SIGKILL and SIGSTOP are refused and are at their default anyway.
MASTLINE_CLONED_CODE void ResetSignalDispositions()
{
    static const unsigned long kDefaultAction[8] {};
    for (int signal = 1; signal < _NSIG; ++signal)
        syscall(SYS_rt_sigaction, signal, kDefaultAction, nullptr, kKernelSignalSetBytes);
}

[[noreturn]] MASTLINE_CLONED_CODE int RunProgram(void* argument)
{
    const ProgramImage& image = *static_cast<const ProgramImage*>(argument);
    if (setsid() < 0)
        Fail(image.Failure, LaunchOutcome::Stage::Preparing, errno);
    ResetSignalDispositions();
    const int input = open("/dev/null", O_RDONLY);
    if (input < 0)
        Fail(image.Failure, LaunchOutcome::Stage::Preparing, errno);
    if (input != STDIN_FILENO && (dup2(input, STDIN_FILENO) < 0 || close(input) != 0))
        Fail(image.Failure, LaunchOutcome::Stage::Preparing, errno);
    if (close_range(3, ~0U, 0) != 0)
        Fail(image.Failure, LaunchOutcome::Stage::Preparing, errno);
    if (image.WorkingFolder && chdir(image.WorkingFolder) != 0)
        Fail(image.Failure, LaunchOutcome::Stage::Entering, errno);
    const unsigned long none = 0;
    syscall(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, sizeof none);
    execve(image.Program, image.Argv, image.Environment);
    Fail(image.Failure, LaunchOutcome::Stage::Starting, errno);
}

[[noreturn]] MASTLINE_CLONED_CODE int RunIntermediate(void* argument)
{
    const ProgramImage& image = *static_cast<const ProgramImage*>(argument);
    // Suspended until the program's process has executed the program or failed to.
    if (clone(RunProgram, image.ProgramStackTop, CLONE_VM | CLONE_VFORK | SIGCHLD, argument) < 0)
        Fail(image.Failure, LaunchOutcome::Stage::Preparing, errno);
    _exit(0);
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
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

LaunchOutcome LaunchDetached(const std::string& program, const std::vector<std::string>& arguments,
                             const LaunchContext& context)
{
    // Built before the clone: the cloned processes must not allocate.
    const std::vector<char*> argv = NullTerminated(arguments);
    const std::vector<char*> environment =
        context.Environment ? NullTerminated(*context.Environment) : std::vector<char*> {};
    const CloneStacks stacks;
    if (stacks.Error())
        return {LaunchOutcome::Stage::Preparing, stacks.Error()};
    LaunchOutcome outcome;
    const ProgramImage image {program.c_str(),
                              argv.data(),
                              context.Environment ? environment.data() : environ,
                              context.WorkingFolder.empty() ? nullptr : context.WorkingFolder.c_str(),
                              stacks.ProgramTop(),
                              &outcome};
    pid_t intermediate;
    int cloneError = 0;
    {
        AllSignalsBlocked blocked;
        // Returns when the intermediate has exited, so after the program's exec or the failure's record.
        intermediate = clone(RunIntermediate, stacks.IntermediateTop(), CLONE_VM | CLONE_VFORK | SIGCHLD,
                             const_cast<ProgramImage*>(&image));
        cloneError = errno;
    }
    if (intermediate < 0)
        return {LaunchOutcome::Stage::Preparing, cloneError};
    WaitForIntermediate(intermediate);
    return outcome;
}

} // namespace mastline
