// ProbeRecord.h: reads the records that the probe program appends to its output file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mastline::testing {

struct ProbeRecord {
    long Pid {0};
    long ParentPid {0};
    long SessionId {0};
    long ProcessGroup {0};
    long long MonotonicNs {0}; // CLOCK_MONOTONIC at the start of the probe's main
    long long RealtimeNs {0};
    std::string Argv0;
    std::vector<std::string> Arguments; // argv[1] onwards, unescaped
    std::string WorkingFolder;
    std::optional<std::string> StartupId;   // DESKTOP_STARTUP_ID, when the environment held it
    std::map<int, std::string> Descriptors; // open descriptor -> what it refers to
    std::string SigIgn;                     // hexadecimal masks as /proc/<pid>/status shows them
    std::string SigBlk;
    bool Finished {false}; // the probe held on until its file appeared, then ended normally
};

// Every complete record in the file, in the order written; an absent file gives none.
std::vector<ProbeRecord> ReadProbeRecords(const std::string& path);

// The path of the built probe program (set by the build for the tests).
std::string ProbeProgramPath();

} // namespace mastline::testing
