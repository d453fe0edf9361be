// DetachedLaunch.h: starts a program as a detached process that the bar never has to reap.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mastline {

struct LaunchOutcome {
    enum class Stage {
        Started,   // the program is running
        Preparing, // the process for the program could not be set up (Error says why)
        Entering,  // the working folder could not be entered (Error is chdir's errno)
        Starting   // the program could not be executed (Error is execve's errno)
    };
    Stage At {Stage::Started};
    int Error {0}; // an errno value when At is not Started
};

// Where and with what a program runs, beyond its arguments.
struct LaunchContext {
    std::string WorkingFolder; // empty: the bar's own
    std::optional<std::vector<std::string>>
        Environment; // "NAME=value" lines, the whole of it; none: the bar's
};

// Runs program (a path, used as is) with the argument vector arguments, detached: in a session of its
// own, every signal at its default and none blocked, standard input from /dev/null, no descriptor of the
// bar but 0, 1 and 2. Returns once the program has been executed or has failed to be.
//
// We use a double fork to avoid zombie processes without keeping any state: an intermediate process
// starts the program's process and exits at once; we wait for the intermediate only (by its pid, so other
// children of the bar are left alone), and the orphaned program is adopted and reaped by init or the
// session's subreaper. So no signal handler is installed, nothing wakes the bar while idle, no descriptor
// is held for a running program, and the program keeps running when the bar exits.
//
// Both processes are cloned with CLONE_VM | CLONE_VFORK: they borrow the bar's memory instead of copying
// its page tables (the cost of a fork grows with the bar's mappings), and the caller is suspended until
// the program has been executed or has failed. So a failure is written straight into the caller's
// memory, and the call returns only after the program's exec. While they share the bar's memory the
// processes run with every signal blocked, on stacks of their own, and make only async-signal-safe
// calls that touch nothing of the bar's but the failure record; the signal dispositions and the
// descriptor table and the working folder are their own copies (no CLONE_SIGHAND, CLONE_FILES or
// CLONE_FS).
//
// The program's process sets itself up with raw system calls rather than posix_spawn, because glibc's
// posix_spawn (2.36) hands every program its two internal signals ignored, and an ignored signal stays
// ignored across exec.
LaunchOutcome LaunchDetached(const std::string& program, const std::vector<std::string>& arguments,
                             const LaunchContext& context = {});

} // namespace mastline
