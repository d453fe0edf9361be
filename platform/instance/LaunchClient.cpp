// LaunchClient.cpp: one connection, one request, one bounded wait for the answer.
#include "platform/instance/LaunchClient.h"

#include "platform/Quoted.h"
#include "platform/instance/LaunchRequest.h"
#include "platform/instance/LaunchSocket.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace mastline {
namespace {

using Clock = std::chrono::steady_clock;

class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

LaunchOutcome Refused(const std::string& sentence)
{
    return {1, sentence};
}

std::string NoBar(const std::string& folder, int number)
{
    return "No bar is running on the settings folder " + Quoted(folder) + ", so button " +
           std::to_string(number) + " was not started.";
}

std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Reads until a line feed, the end of the stream, a full buffer or the deadline; nothing on a timeout.
std::optional<std::string> ReadAnswer(int descriptor, Clock::time_point deadline)
{
    std::string bytes;
    while (bytes.size() < kLaunchAnswerMostBytes && bytes.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd wanted {descriptor, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[kLaunchAnswerMostBytes];
        const ssize_t got = ::recv(descriptor, buffer, kLaunchAnswerMostBytes - bytes.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

LaunchOutcome Judge(const std::optional<LaunchReply>& reply, const std::string& folder, int number)
{
    const std::string bar = "The bar on " + Quoted(folder);
    const std::string button = "button " + std::to_string(number);
    if (!reply)
        return Refused(bar + " did not take the request for " + button + ".");
    switch (reply->Answer) {
    case LaunchAnswer::Started:
        return {0, ""};
    case LaunchAnswer::Busy:
        return Refused(bar + " has its configuration dialog open and takes no input until it closes; " +
                       button + " was not started.");
    case LaunchAnswer::OutOfRange:
        break;
    }
    const int shown = reply->ShownButtons;
    const std::string buttons = shown == 0   ? "no buttons"
                                : shown == 1 ? "1 button"
                                             : std::to_string(shown) + " buttons";
    return Refused(bar + " shows " + buttons + ", numbered from 1: there is no " + button + ".");
}

std::string Duration(std::chrono::milliseconds wait)
{
    if (wait.count() % 1000 == 0)
        return std::to_string(wait.count() / 1000) + (wait.count() == 1000 ? " second" : " seconds");
    return std::to_string(wait.count()) + " ms";
}

// A listener whose queue is full would keep a blocking connect waiting; the wait is bounded too.
void BoundConnect(int descriptor, std::chrono::milliseconds wait)
{
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
    const timeval bound {static_cast<time_t>(microseconds / 1000000),
                         static_cast<suseconds_t>(microseconds % 1000000)};
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
}

} // namespace

LaunchOutcome AskBarToLaunch(const std::string& canonicalFolder, const LockPlace& place, int number,
                             std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    if (const std::string problem = LockFolderProblem(place); !problem.empty())
        return Refused(Capitalised(problem) + "; --launch does not look for a bar there.");
    const std::string path = LaunchSocketPath(canonicalFolder, place);
    const SocketCheck check = CheckSocketPath(path, place.UserId);
    if (check.Finding == SocketFinding::Missing)
        return Refused(NoBar(canonicalFolder, number));
    if (check.Finding == SocketFinding::Refused)
        return Refused(Capitalised(check.Problem) + ".");

    sockaddr_un address {};
    if (!SocketAddress(path, address))
        return Refused("The socket path " + Quoted(path) + " is too long for a socket.");
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return Refused(std::string("No socket can be made: ") + std::strerror(errno) + ".");
    BoundConnect(socket.Get(), wait);
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == ECONNREFUSED)
            return Refused(NoBar(canonicalFolder, number)); // the socket of a bar that was killed
        return Refused("The bar on " + Quoted(canonicalFolder) + " cannot be reached through " +
                       Quoted(path) + ": " + std::strerror(errno) + ".");
    }
    if (PeerUserId(socket.Get()) != static_cast<long>(place.UserId))
        return Refused("The socket " + Quoted(path) +
                       " is answered by a process of another user; nothing was asked of it.");
    const std::string request = LaunchRequestBytes(number);
    if (::send(socket.Get(), request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size()))
        return Refused("The request for button " + std::to_string(number) +
                       " could not be sent to the bar on " + Quoted(canonicalFolder) + ": " +
                       std::strerror(errno) + ".");
    const std::optional<std::string> answer = ReadAnswer(socket.Get(), deadline);
    if (!answer)
        return Refused("The bar on " + Quoted(canonicalFolder) + " did not answer within " + Duration(wait) +
                       "; button " + std::to_string(number) + " may not start.");
    return Judge(ParseLaunchAnswer(*answer), canonicalFolder, number);
}

} // namespace mastline
