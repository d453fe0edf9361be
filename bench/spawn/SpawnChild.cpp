// SpawnChild.cpp: the started program of the spawn benchmark; writes CLOCK_MONOTONIC, read first thing
// in main, to the file named by its argument.
#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (argc < 2)
        return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 3;
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    return std::fclose(out) == 0 ? 0 : 3;
}
