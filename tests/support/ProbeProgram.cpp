// ProbeProgram.cpp: a program for tests that records how it was started (arguments, working folder, process
// ids, open descriptors, signal state, start time, the startup notification id) by appending one record to
// the file named by MASTLINE_PROBE_OUT. With MASTLINE_PROBE_HOLD_UNTIL=PATH it then stays alive until PATH
// exists (a minute at most) and appends "finished pid=N", so a test can see that it outlived whatever it
// liked.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

long long Nanoseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One line per argument: backslashes and line breaks are escaped.
std::string Escaped(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '\\')
            out += "\\\\";
        else if (*c == '\n')
            out += "\\n";
        else
            out += *c;
    }
    return out;
}

// The descriptors open at start, before the probe opens anything of its own but the listing itself.
std::string Descriptors()
{
    std::string lines;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return "fd-error=" + std::string(std::strerror(errno)) + "\n";
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own)
            continue;
        char target[4096] {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        lines +=
            "fd=" + std::string(entry->d_name) + ":" + std::string(target, length > 0 ? length : 0) + "\n";
    }
    closedir(folder);
    return lines;
}

std::string SignalState()
{
    std::ifstream status("/proc/self/status");
    std::string lines;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0 || line.rfind("SigBlk:", 0) == 0)
            lines += line.substr(0, 6) + "=" + line.substr(line.find_first_not_of(" \t", 7)) + "\n";
    return lines;
}

bool Append(const char* path, const std::string& text)
{
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // One write, so that records of probes running at once do not interleave.
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    const long long monotonic = Nanoseconds(CLOCK_MONOTONIC);
    const long long realtime = Nanoseconds(CLOCK_REALTIME);
    const std::string descriptors = Descriptors();
    const char* out = std::getenv("MASTLINE_PROBE_OUT");
    if (!out || !*out) {
        std::fputs("probe: MASTLINE_PROBE_OUT is not set\n", stderr);
        return 2;
    }
    std::string record = "begin\npid=" + std::to_string(getpid()) + "\nppid=" + std::to_string(getppid()) +
                         "\nsid=" + std::to_string(getsid(0)) + "\npgid=" + std::to_string(getpgid(0)) +
                         "\nmonotonic_ns=" + std::to_string(monotonic) +
                         "\nrealtime_ns=" + std::to_string(realtime) + "\nargv0=" + Escaped(argv[0]) + "\n";
    for (int i = 1; i < argc; ++i)
        record += "arg=" + Escaped(argv[i]) + "\n";
    char folder[4096] {};
    record += "cwd=" + Escaped(getcwd(folder, sizeof folder) ? folder : "") + "\n";
    if (const char* startupId = std::getenv("DESKTOP_STARTUP_ID"))
        record += "startup_id=" + Escaped(startupId) + "\n";
    record += descriptors + SignalState() + "end\n";
    if (!Append(out, record))
        return 3;

    if (const char* until = std::getenv("MASTLINE_PROBE_HOLD_UNTIL")) {
        const timespec pause {0, 10 * 1000000L};
        for (int i = 0; i < 6000 && access(until, F_OK) != 0; ++i)
            nanosleep(&pause, nullptr);
        if (access(until, F_OK) != 0 || !Append(out, "finished pid=" + std::to_string(getpid()) + "\n"))
            return 3;
    }
    return 0;
}
