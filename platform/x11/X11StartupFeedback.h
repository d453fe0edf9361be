// X11StartupFeedback.h: startup notification on X11: new: and remove: messages to the root window.
#pragma once

#include "platform/StartupFeedback.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace mastline {

class X11Connection;

// On the X11 backend it speaks on the backend's connection, Qt's: no second connection to the server, and no
// round trip at a launch, since the atoms came with the backend's and the time that the start carries is
// that of the last user input Qt saw, the double click that starts the program. Without the backend (Qt on
// another platform, a program without a GUI) but with a display it opens a connection of its own at the
// first start and asks the server for the time at each start. Without a display nothing is announced (one
// line on stderr says so) and programs still start. A start that ends after a timeout is removed 30 s later
// on the Qt event loop, as GTK's launchers do: a program that ends its start itself will have done so, and
// one that cannot (most plain programs) leaves no busy cursor behind. Destroying the object removes every
// start still pending. Make it after the Q(Gui)Application.
class X11StartupFeedback : public StartupFeedback {
public:
    static constexpr int kTimeoutMilliseconds = 30000;

    // On the backend's connection, which outlives the feedback. timeoutMilliseconds: how long a started
    // program's announcement lasts when it does not end it itself.
    explicit X11StartupFeedback(const X11Connection& connection,
                                int timeoutMilliseconds = kTimeoutMilliseconds);
    // On a connection of its own, opened at the first start.
    explicit X11StartupFeedback(int timeoutMilliseconds = kTimeoutMilliseconds);
    ~X11StartupFeedback() override;
    X11StartupFeedback(const X11StartupFeedback&) = delete;
    X11StartupFeedback& operator=(const X11StartupFeedback&) = delete;

    std::string Begin(const StartupAnnouncement& announcement) override;
    void End(const std::string& id, StartupEnd when) override;

private:
    void Attach(const X11Connection& connection);
    bool Ready();
    std::uint32_t LaunchTime();
    std::uint32_t ServerTime();
    void Send(const std::string& text);
    void Remove(const std::string& id);

    int m_timeoutMilliseconds;
    std::unique_ptr<X11Connection> m_own; // opened at the first start when there is no backend's
    const X11Connection* m_connection {nullptr};
    std::uint32_t m_window {
        0}; // unmapped; it identifies our messages (and on our own connection gives the time)
    bool m_tried {false};
    unsigned m_sequence {0};
    std::set<std::string> m_pending;
    QObject m_timers; // the context of the delayed removes: they die with the object
};

} // namespace mastline
