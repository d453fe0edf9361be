// QuitOnSignal.cpp: the self-pipe between the signal handler and the event loop.
#include "platform/instance/QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace mastline {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's only state: the pipe's writing end.
volatile std::sig_atomic_t g_writeEnd = -1;

void Handle(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request to quit, so a write that does not go through loses nothing.
    if (::write(g_writeEnd, &byte, 1) < 0)
        errno = saved;
    errno = saved;
}

void SetAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitOnSignal::QuitOnSignal()
{
    // Without the pipe the signals keep their default action: the program still ends, only less tidily.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
        }
        m_asked = true;
        QCoreApplication::quit();
    });
    g_writeEnd = m_pipe[1];
    SetAction(Handle);
}

QuitOnSignal::~QuitOnSignal()
{
    if (m_pipe[0] < 0)
        return;
    SetAction(SIG_DFL);
    g_writeEnd = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

} // namespace mastline
