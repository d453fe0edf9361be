// X11StartupFeedback.h: startup notification on X11: new: and remove: messages to the root window.
#pragma once

#include "platform/StartupFeedback.h"

#include <QObject>
#include <cstdint>
#include <set>
#include <string>

struct xcb_connection_t;

namespace mastline {

// Where Qt runs on X11 it speaks on Qt's own connection: no second connection to the server, and no round
// trip at a launch, since the atoms are asked for when the object is made and the time that the start
// carries is that of the last user input Qt saw, the double click that starts the program. Elsewhere (no
// Qt X11 connection, but a display: a Wayland session with XWayland, a program without a GUI) it opens a
// connection of its own at the first start and asks the server for the time at each start. Without a
// display nothing is announced (one line on stderr says so) and programs still start. A start that ends
// after a timeout is removed 30 s later on the Qt event loop, as GTK's launchers do: a program that ends its
// start itself will have done so, and one that cannot (most plain programs) leaves no busy cursor behind.
// Destroying the object removes every start still pending. Make it after the Q(Gui)Application.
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
    enum class Owner { Qt, Us };
    bool Attach(xcb_connection_t* connection, int screen, Owner owner);
    bool Ready();
    std::uint32_t LaunchTime();
    std::uint32_t ServerTime();
    void Send(const std::string& text);
    void Remove(const std::string& id);

    int m_timeoutMilliseconds;
    xcb_connection_t* m_connection {nullptr};
    Owner m_owner {Owner::Us};
    int m_screen {0};
    std::uint32_t m_root {0};
    std::uint32_t m_window {
        0}; // unmapped; it identifies our messages (and on our own connection gives the time)
    unsigned m_beginCookie {0};
    unsigned m_infoCookie {0};
    std::uint32_t m_beginAtom {0};
    std::uint32_t m_infoAtom {0};
    bool m_tried {false};
    unsigned m_sequence {0};
    std::set<std::string> m_pending;
    QObject m_timers; // the context of the delayed removes: they die with the object
};

} // namespace mastline
