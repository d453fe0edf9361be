// X11StartupFeedback.h: startup notification on X11: new: and remove: messages to the root window.
#pragma once

#include "platform/StartupFeedback.h"

#include <QObject>
#include <cstdint>
#include <set>
#include <string>

struct xcb_connection_t;

namespace mastline {

// Speaks on a connection of its own to $DISPLAY, so that waiting for the server's time never meets the
// events of Qt's connection. Without a display nothing is announced (one line on stderr says so) and
// programs still start. A start that ends after a timeout is removed 30 s later on the Qt event loop, as
// GTK's launchers do: a program that ends its start itself will have done so, and one that cannot (most
// plain programs) leaves no busy cursor behind. Destroying the object removes every start still pending.
class X11StartupFeedback : public StartupFeedback {
public:
    static constexpr int kTimeoutMilliseconds = 30000;

    // timeoutMilliseconds: how long a started program's announcement lasts when it does not end it itself.
    explicit X11StartupFeedback(int timeoutMilliseconds = kTimeoutMilliseconds);
    ~X11StartupFeedback() override;
    X11StartupFeedback(const X11StartupFeedback&) = delete;
    X11StartupFeedback& operator=(const X11StartupFeedback&) = delete;

    std::string Begin(const StartupAnnouncement& announcement) override;
    void End(const std::string& id, StartupEnd when) override;

private:
    bool Connect();
    std::uint32_t ServerTime();
    void Send(const std::string& text);
    void Remove(const std::string& id);

    int m_timeoutMilliseconds;
    xcb_connection_t* m_connection {nullptr};
    int m_screen {0};
    std::uint32_t m_root {0};
    std::uint32_t m_window {0}; // unmapped; it identifies our messages and gives us the server's time
    std::uint32_t m_beginAtom {0};
    std::uint32_t m_infoAtom {0};
    bool m_tried {false};
    unsigned m_sequence {0};
    std::set<std::string> m_pending;
    QObject m_timers; // the context of the delayed removes: they die with the object
};

} // namespace mastline
