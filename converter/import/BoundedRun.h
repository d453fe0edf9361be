// BoundedRun.h: runs a helper program (gsettings) without a shell and takes its output, within bounds.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace mastline {

struct RunLimits {
    std::chrono::milliseconds Time {5000};
    std::size_t OutputBytes {std::size_t {1024} * 1024}; // standard output and standard error each
};

struct RunAnswer {
    bool Finished {false}; // the program ran and exited by itself within the limits
    int ExitStatus {-1};   // when Finished
    std::string Output;
    std::string Errors;
    std::string Problem; // when not Finished: a clause, e.g. "gsettings did not answer within 5 seconds"
};

// Runs program (looked up on PATH) with arguments and this process's environment plus the settings in
// extraEnvironment ("NAME=value", each replacing the inherited one), standard input from /dev/null. A
// program that runs past the time or writes more than the output limit is killed and reaped; the call
// never waits longer than the time limit and a moment to reap it.
RunAnswer RunBounded(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& extraEnvironment = {}, const RunLimits& limits = {});

} // namespace mastline
