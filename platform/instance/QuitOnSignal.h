// QuitOnSignal.h: ends the event loop on SIGTERM, SIGINT or SIGHUP, so that the program ends as on ShutDown.
#pragma once

#include <memory>

class QSocketNotifier;

namespace mastline {

// A session that ends, or a kill, sends SIGTERM; the default action would end the process on the spot,
// before anything it holds (the bar's lock file) is let go. While the object lives, each of the three
// signals asks the running event loop to quit instead, through a pipe that the handler writes, which is
// all a signal handler may safely do. One object at a time; it needs the application to exist. Programs
// started meanwhile get the default actions back (see DetachedLaunch) and never see the pipe.
class QuitOnSignal {
public:
    QuitOnSignal();
    ~QuitOnSignal();
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

    // Whether a signal came: one that came before the main event loop ran ended only the loop of a message
    // box, so the caller must not start the main loop after it.
    bool Asked() const { return m_asked; }

private:
    bool m_asked {false};
    int m_pipe[2] {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace mastline
