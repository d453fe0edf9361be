// SessionBusWarmUp.cpp: the session bus asked for once, off the GUI thread.
#include "forms/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QThreadPool>

namespace mastline {

void ConnectSessionBusInBackground()
{
    // Qt keeps the connection for the application's life and hands the same one to every later caller.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}

} // namespace mastline
