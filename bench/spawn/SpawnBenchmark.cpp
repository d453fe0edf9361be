// SpawnBenchmark.cpp: starts a small program 50 times through PosixPrograms and prints the median,
// minimum and maximum of the time from the call to the program's first instruction.
#include "platform/programs/PosixPrograms.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 50;

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Waits for the child's mark (it writes the file, then closes it) and reads it; -1 after ten seconds.
long long WaitForMark(const std::string& path)
{
    for (int i = 0; i < 100000; ++i) {
        std::ifstream in(path);
        long long mark = 0;
        if (in >> mark)
            return mark;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return -1;
}

} // namespace

int main()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-spawn-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    mastline::PosixPrograms programs;
    std::vector<double> milliseconds;
    for (int run = 0; run < kRuns; ++run) {
        const std::string mark = (folder / ("mark-" + std::to_string(run))).string();
        const std::string commandLine = "\"" BENCH_SPAWN_CHILD "\" \"" + mark + "\"";
        const long long before = MonotonicNs();
        const mastline::StartResult result = programs.StartCommandLine(commandLine);
        if (!result.Started) {
            std::fprintf(stderr, "bench_spawn: %s\n", result.Reason.c_str());
            return 1;
        }
        const long long started = WaitForMark(mark);
        if (started < 0) {
            std::fprintf(stderr, "bench_spawn: the child of run %d left no mark\n", run);
            return 1;
        }
        milliseconds.push_back(static_cast<double>(started - before) / 1e6);
    }
    std::filesystem::remove_all(folder);
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = (milliseconds[kRuns / 2 - 1] + milliseconds[kRuns / 2]) / 2;
    std::printf("bench_spawn: StartCommandLine to the child's first instruction, %d runs: median %.3f ms, "
                "min %.3f ms, max %.3f ms\n",
                kRuns, median, milliseconds.front(), milliseconds.back());
    return 0;
}
