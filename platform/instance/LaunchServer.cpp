// LaunchServer.cpp: the listening socket, its connections read without blocking, and its removal.
#include "platform/instance/LaunchServer.h"

#include "platform/Quoted.h"
#include "platform/instance/LaunchSocket.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace mastline {

struct LaunchServer::Connection {
    int Descriptor {-1};
    std::string Bytes;
    std::chrono::steady_clock::time_point Deadline;
    std::unique_ptr<QSocketNotifier> Notifier;
};

namespace {

constexpr int kBacklog = 8;

// The servers of this process, removed by exit() too: Qt ends the program with exit(1) when the X server
// goes away, and the socket must not outlive the bar any more than its lock file does.
std::vector<LaunchServer*>& Servers()
{
    static std::vector<LaunchServer*> servers;
    return servers;
}

void Remember(LaunchServer* server)
{
    static const bool registered = (Servers(), std::atexit(RemoveLaunchSockets) == 0);
    static_cast<void>(registered);
    Servers().push_back(server);
}

void Forget(LaunchServer* server)
{
    std::vector<LaunchServer*>& servers = Servers();
    servers.erase(std::remove(servers.begin(), servers.end(), server), servers.end());
}

// reason names the path, or says what went wrong with the socket at path.
std::string CannotListen(const std::string& reason)
{
    return "MastlineBeta --launch cannot reach this bar: " + reason + ". The bar runs all the same.";
}

std::string SocketFailed(const std::string& path, const std::string& what)
{
    return CannotListen("the socket " + Quoted(path) + " " + what);
}

} // namespace

void RemoveLaunchSockets()
{
    for (LaunchServer* server : std::vector<LaunchServer*>(Servers()))
        server->Remove();
}

LaunchServer::LaunchServer(const std::string& canonicalFolder, const LockPlace& place, Handler handler)
    : m_handler(std::move(handler)), m_userId(place.UserId), m_path(LaunchSocketPath(canonicalFolder, place))
{
    Listen(place);
    if (!Listening())
        return;
    Remember(this);
    m_listenNotifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    QObject::connect(m_listenNotifier.get(), &QSocketNotifier::activated, [this] { Accept(); });
    m_deadline = std::make_unique<QTimer>();
    m_deadline->setSingleShot(true);
    QObject::connect(m_deadline.get(), &QTimer::timeout, [this] { DropLate(); });
}

LaunchServer::~LaunchServer()
{
    Remove();
}

// The lock made the lock folder; it is checked again here, and so is what sits at the socket's path.
void LaunchServer::Listen(const LockPlace& place)
{
    if (const std::string problem = LockFolderProblem(place); !problem.empty()) {
        m_problem = CannotListen(problem);
        return;
    }
    const SocketCheck check = CheckSocketPath(m_path, place.UserId);
    if (check.Finding == SocketFinding::Refused) {
        m_problem = CannotListen(check.Problem);
        return;
    }
    if (check.Finding == SocketFinding::OurSocket && ::unlink(m_path.c_str()) != 0) {
        m_problem = SocketFailed(m_path, std::string("left by an earlier bar cannot be removed: ") +
                                             std::strerror(errno));
        return;
    }
    sockaddr_un address {};
    if (!SocketAddress(m_path, address)) {
        m_problem = SocketFailed(m_path, "has a path too long for a socket");
        return;
    }
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    struct stat made {};
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(m_path.c_str(), 0600) != 0 || ::lstat(m_path.c_str(), &made) != 0 ||
        ::listen(listener, kBacklog) != 0) {
        m_problem = SocketFailed(m_path, std::string("cannot be made: ") + std::strerror(errno));
        if (listener >= 0)
            ::close(listener);
        return;
    }
    m_listener = listener;
    m_inode = static_cast<unsigned long>(made.st_ino);
}

// Every waiting connection is taken at once: the notifier fires again only for new ones.
void LaunchServer::Accept()
{
    for (;;) {
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: none left; anything else: the next connection tries again
        }
        if (PeerUserId(descriptor) != static_cast<long>(m_userId) || m_pending.size() >= kPendingMost) {
            ::close(descriptor);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->Descriptor = descriptor;
        connection->Deadline = std::chrono::steady_clock::now() + kRequestWait;
        connection->Notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(connection->Notifier.get(), &QSocketNotifier::activated,
                         [this, descriptor] { Read(descriptor); });
        m_pending.push_back(std::move(connection));
        FollowDeadlines();
    }
}

void LaunchServer::Read(int descriptor)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [descriptor](const auto& c) { return c->Descriptor == descriptor; });
    if (found == m_pending.end())
        return;
    Connection& connection = **found;
    char buffer[kLaunchRequestMostBytes];
    const ssize_t got =
        ::recv(descriptor, buffer, kLaunchRequestMostBytes - connection.Bytes.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        Drop(descriptor); // closed or failed before a whole request came
        return;
    }
    connection.Bytes.append(buffer, static_cast<std::size_t>(got));
    if (LaunchRequestEnded(connection.Bytes))
        Answer(descriptor);
}

// The connection leaves the list before the handler runs, since the handler may run events.
void LaunchServer::Answer(int descriptor)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [descriptor](const auto& c) { return c->Descriptor == descriptor; });
    const std::unique_ptr<Connection> connection = std::move(*found);
    m_pending.erase(found);
    connection->Notifier.reset();
    FollowDeadlines();
    if (const std::optional<int> number = ParseLaunchRequest(connection->Bytes)) {
        const std::string answer = LaunchAnswerBytes(m_handler(*number));
        // A few bytes into an empty socket buffer: this does not block, and a client gone costs nothing.
        static_cast<void>(::send(descriptor, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
    }
    ::close(descriptor);
}

void LaunchServer::Drop(int descriptor)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [descriptor](const auto& c) { return c->Descriptor == descriptor; });
    if (found == m_pending.end())
        return;
    (*found)->Notifier.reset();
    ::close(descriptor);
    m_pending.erase(found);
    FollowDeadlines();
}

void LaunchServer::DropLate()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> late;
    for (const auto& connection : m_pending)
        if (connection->Deadline <= now)
            late.push_back(connection->Descriptor);
    for (const int descriptor : late)
        Drop(descriptor);
    FollowDeadlines();
}

// The timer is set for the earliest deadline of the waiting connections, and stopped when none waits.
void LaunchServer::FollowDeadlines()
{
    if (!m_deadline)
        return;
    if (m_pending.empty()) {
        m_deadline->stop();
        return;
    }
    const auto earliest =
        std::min_element(m_pending.begin(), m_pending.end(),
                         [](const auto& a, const auto& b) { return a->Deadline < b->Deadline; })
            ->get()
            ->Deadline;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(earliest - std::chrono::steady_clock::now());
    m_deadline->start(std::max<int>(0, static_cast<int>(left.count()) + 1));
}

// Only the socket this object made is removed: a bar that came after may have made its own there.
void LaunchServer::Remove()
{
    if (m_listener < 0)
        return;
    Forget(this);
    for (const auto& connection : m_pending) {
        connection->Notifier.reset();
        ::close(connection->Descriptor);
    }
    m_pending.clear();
    if (m_deadline)
        m_deadline->stop();
    m_listenNotifier.reset();
    struct stat named {};
    if (::lstat(m_path.c_str(), &named) == 0 && static_cast<unsigned long>(named.st_ino) == m_inode)
        ::unlink(m_path.c_str());
    ::close(m_listener);
    m_listener = -1;
}

} // namespace mastline
