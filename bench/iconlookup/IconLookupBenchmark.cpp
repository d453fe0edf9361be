// IconLookupBenchmark.cpp: the time of fifteen theme icon lookups on this machine's installed themes, first
// and repeated. Run it under `strace -f` with --once to count the file-system calls of the first ones (those
// after the write of "looking up").
#include "platform/pictures/IconTheme.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Hicolor's, Adwaita's, the pixmaps', and three misses: a bar with fifteen theme icon names.
const char* const kNames[] = {
    "gvim",        "plank",      "tint2",          "org.xfce.xfwm4",     "openjdk-17",
    "folder",      "user-trash", "text-x-generic", "utilities-terminal", "edit-copy",
    "debian-logo", "gvim.png",   "no-such-icon",   "missing-app",        "another-missing-one",
};
constexpr int kRepeats = 2000;

double Microseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

} // namespace

int main(int argc, char** argv)
{
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    const std::string theme = argc > 2 ? argv[2] : "hicolor";
    mastline::IconThemeLookup lookup(theme, mastline::IconBaseFolders(), mastline::PixmapFolders());
    // A line of its own, so that a trace can tell the lookups' calls from the start's.
    std::puts("looking up");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    int found = 0;
    for (const char* name : kNames) {
        const auto file = lookup.Find(name, 48, 1);
        found += file.has_value();
        std::printf("%-22s %s\n", name, file ? file->c_str() : "(none)");
    }
    std::fflush(stdout);
    std::printf("first lookups: %d names, %d found, %.0f us\n", int(std::size(kNames)), found,
                Microseconds(std::chrono::steady_clock::now() - start));
    if (once)
        return 0;
    for (const char* name : kNames) {
        std::vector<double> times;
        for (int i = 0; i < kRepeats; ++i) {
            const auto before = std::chrono::steady_clock::now();
            const bool hit = lookup.Find(name, 48, 1).has_value();
            times.push_back(Microseconds(std::chrono::steady_clock::now() - before));
            (void)hit;
        }
        std::sort(times.begin(), times.end());
        std::printf("repeated %-22s median %7.2f us, 99th %7.2f us\n", name, times[times.size() / 2],
                    times[times.size() * 99 / 100]);
    }
    return 0;
}
