// ExecStamp.cpp: records the CLOCK_MONOTONIC time just before it becomes the program it is given.
// Usage: bench_exec_stamp FILE PROGRAM [ARGS...]   writes the time in nanoseconds to FILE, then execs
// PROGRAM (searched on PATH) in the same process, so that the process id stays the subject's.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: bench_exec_stamp FILE PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const int file = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || write(file, text, static_cast<size_t>(length)) != length || close(file) != 0) {
        std::fprintf(stderr, "bench_exec_stamp: cannot write %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "bench_exec_stamp: cannot start %s: %s\n", argv[2], std::strerror(errno));
    return 127;
}
