// StartupFeedback.h: tells the desktop that a program is starting, so that it can show that it is busy.
#pragma once

#include <string>

namespace mastline {

// What the desktop may show while the program starts.
struct StartupAnnouncement {
    std::string Name;          // what is starting, as a person reads it
    std::string Binary;        // the program's file name
    std::string Icon;          // an icon name or file; empty for none
    std::string WmClass;       // the class its first window will have; empty when not known
    std::string ApplicationId; // the desktop entry's file; empty for a plain command line
};

enum class StartupEnd {
    Now,         // the program did not start
    AfterTimeout // it started; programs that do not end their start themselves are ended after a while
};

// What the id that Begin returns is: X11's startup id, or a Wayland activation token, which Wayland
// programs look for under a name of its own (and X11 programs, on XWayland, under the X11 one).
enum class StartupIdKind { X11StartupId, ActivationToken };

class StartupFeedback {
public:
    virtual ~StartupFeedback() = default;
    virtual StartupIdKind IdKind() const { return StartupIdKind::X11StartupId; }
    // Announces a start. Returns the id that the program finds in DESKTOP_STARTUP_ID, or empty when the
    // desktop cannot be told (then the program gets no such variable).
    virtual std::string Begin(const StartupAnnouncement& announcement) = 0;
    // Ends the start of id, which Begin returned.
    virtual void End(const std::string& id, StartupEnd when) = 0;
};

} // namespace mastline
