// BoundedRun.cpp: posix_spawn with two pipes, poll against a deadline, and a kill when a bound is passed.
#include "converter/import/BoundedRun.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mastline {

namespace {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_descriptor; }
    int* Out() { return &m_descriptor; }
    void Close()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor {-1};
};

struct Pipe {
    Descriptor Read;
    Descriptor Write;
    bool Open()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return false;
        *Read.Out() = ends[0];
        *Write.Out() = ends[1];
        return true;
    }
};

std::vector<std::string> Environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> lines;
    for (char** line = environ; line && *line; ++line) {
        const std::string_view text(*line);
        bool replaced = false;
        for (const std::string& setting : extra) {
            const std::string_view name = std::string_view(setting).substr(0, setting.find('=') + 1);
            replaced |= !name.empty() && name.back() == '=' && text.substr(0, name.size()) == name;
        }
        if (!replaced)
            lines.emplace_back(text);
    }
    lines.insert(lines.end(), extra.begin(), extra.end());
    return lines;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string Duration(std::chrono::milliseconds time)
{
    if (time.count() % 1000 == 0)
        return std::to_string(time.count() / 1000) + " seconds";
    return std::to_string(time.count()) + " ms";
}

// Reads what the pipes hold until both end, the deadline passes or an output grows past its limit.
std::string Collect(Pipe& out, Pipe& err, RunAnswer& answer, const RunLimits& limits,
                    std::chrono::steady_clock::time_point deadline)
{
    std::array<pollfd, 2> polls {{{out.Read.Get(), POLLIN, 0}, {err.Read.Get(), POLLIN, 0}}};
    std::array<std::string*, 2> sinks {&answer.Output, &answer.Errors};
    while (polls[0].fd >= 0 || polls[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return "did not answer within " + Duration(limits.Time);
        const int ready = ::poll(polls.data(), polls.size(), static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno != EINTR)
            return std::string("could not be read (") + std::strerror(errno) + ")";
        for (std::size_t i = 0; i < polls.size() && ready > 0; ++i) {
            if (polls[i].fd < 0 || polls[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t count = ::read(polls[i].fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                polls[i].fd = -1;
                continue;
            }
            sinks[i]->append(buffer, static_cast<std::size_t>(count));
            if (sinks[i]->size() > limits.OutputBytes)
                return "wrote more than " + std::to_string(limits.OutputBytes) + " bytes";
        }
    }
    return "";
}

// A program may close its output and go on running: it is waited for only until the deadline.
bool ExitedBy(pid_t child, std::chrono::steady_clock::time_point deadline, int& status)
{
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::usleep(5000);
    }
}

} // namespace

RunAnswer RunBounded(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& extraEnvironment, const RunLimits& limits)
{
    RunAnswer answer;
    Pipe out;
    Pipe err;
    if (!out.Open() || !err.Open()) {
        answer.Problem = program + " could not be started (" + std::strerror(errno) + ")";
        return answer;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.Write.Get(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.Write.Get(), 2);
    std::vector<std::string> words {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = Environment(extraEnvironment);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, Pointers(words).data(),
                                       Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    out.Write.Close();
    err.Write.Close();
    if (spawned != 0) {
        answer.Problem = program + (spawned == ENOENT ? " is not installed"
                                                      : " could not be started (" +
                                                            std::string(std::strerror(spawned)) + ")");
        return answer;
    }
    const auto deadline = std::chrono::steady_clock::now() + limits.Time;
    std::string problem = Collect(out, err, answer, limits, deadline);
    int status = 0;
    if (problem.empty() && !ExitedBy(child, deadline, status))
        problem = "did not end within " + Duration(limits.Time);
    if (!problem.empty()) {
        ::kill(child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (!problem.empty()) {
        answer.Problem = program + " " + problem;
        return answer;
    }
    answer.Finished = WIFEXITED(status);
    answer.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!answer.Finished)
        answer.Problem = program + " ended by a signal";
    return answer;
}

} // namespace mastline
