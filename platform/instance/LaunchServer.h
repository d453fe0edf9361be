// LaunchServer.h: the running bar's end of the launch socket: one button number per connection, answered.
#pragma once

#include "platform/instance/InstanceLock.h"
#include "platform/instance/LaunchRequest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace mastline {

// Listens on the folder's launch socket (see LaunchSocket) from the event loop of the calling thread, which
// must run a QCoreApplication; only the holder of the folder's lock may make one. A socket left by a bar
// that was killed is replaced; anything else at its path (a file, another user's socket) is left alone and
// Problem says so. The socket is this user's alone (0600 in the lock folder), and a connection from a
// process of another user is closed unread.
// Each connection may send one request of a few bytes within kRequestWait; it is read without blocking,
// handed to the handler and answered, and closed. Garbage, a request cut short and a slow sender are
// closed without an answer; at most kPendingMost connections wait at a time. At rest nothing wakes: the
// timer runs only while a connection waits. The socket is removed when the object goes, and by exit() too.
class LaunchServer {
public:
    static constexpr std::chrono::milliseconds kRequestWait {500};
    static constexpr std::size_t kPendingMost = 8;

    using Handler = std::function<LaunchReply(int number)>;
    LaunchServer(const std::string& canonicalFolder, const LockPlace& place, Handler handler);
    ~LaunchServer();
    LaunchServer(const LaunchServer&) = delete;
    LaunchServer& operator=(const LaunchServer&) = delete;

    bool Listening() const { return m_listener >= 0; }
    // Why the bar does not listen, as a sentence; empty while it listens.
    const std::string& Problem() const { return m_problem; }
    const std::string& Path() const { return m_path; }
    // Connections accepted and not yet answered or closed; for tests.
    std::size_t Pending() const { return m_pending.size(); }

    // Closes and removes the socket now, for a program about to end without unwinding. Does nothing the
    // second time.
    void Remove();

private:
    struct Connection;
    void Listen(const LockPlace& place);
    void Accept();
    void Read(int descriptor);
    void Answer(int descriptor);
    void Drop(int descriptor);
    void DropLate();
    void FollowDeadlines();

    Handler m_handler;
    unsigned m_userId {0};
    std::string m_path;
    std::string m_problem;
    int m_listener {-1};
    unsigned long m_inode {0}; // of the socket this object made, so that only that one is removed
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::vector<std::unique_ptr<Connection>> m_pending;
    std::unique_ptr<QTimer> m_deadline;
};

// Removes the socket of every LaunchServer of the process, for a program about to end without unwinding.
void RemoveLaunchSockets();

} // namespace mastline
