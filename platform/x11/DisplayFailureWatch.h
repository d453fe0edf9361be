// DisplayFailureWatch.h: tells the user why Qt could not open the X display, in place of Qt's abort.
#pragma once

#include "platform/x11/DisplayCheck.h"

#include <functional>
#include <memory>
#include <string>

namespace mastline {

// Watches the making of the QApplication. Asking the X server beforehand whether the display opens costs
// every start a connection of its own; so the question is asked only when Qt gives up: a fatal message
// while the watch is armed opens the display once more, and if it does not open, `say` is given the
// sentence of DisplayProblem and the program ends with status 1 instead of Qt's abort. Any other fatal
// message goes on to Qt's abort as before. The other messages of the watched span are held back and passed
// on, in order, when the watch ends; those that came before a display failure are dropped, since the
// sentence says it all. One watch at a time; it restores the message handler it found.
class DisplayFailureWatch {
public:
    using Say = std::function<void(const std::string&)>;

    DisplayFailureWatch(DisplayEnvironment environment, Say say);
    ~DisplayFailureWatch();
    DisplayFailureWatch(const DisplayFailureWatch&) = delete;
    DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;

    struct Watch;

private:
    std::unique_ptr<Watch> m_watch;
};

} // namespace mastline
