// AsNobody.cpp: a forked child drops to nobody, runs the step and writes what it says through a pipe.
#include "tests/support/AsNobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mastline::testing {

std::string AsNobody(const std::function<std::string()>& run)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string said = "cannot become nobody";
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
            said = run();
        const bool written =
            ::write(channel[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

} // namespace mastline::testing
