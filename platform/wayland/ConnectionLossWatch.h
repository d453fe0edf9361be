// ConnectionLossWatch.h: ends the bar with a sentence when Qt's connection to the Wayland compositor breaks.
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace mastline {

// Qt's Wayland plugin says that its connection broke (the compositor died or dropped the bar) and then
// ends the process at once, leaving the lock file and the launch socket behind. While the watch lives,
// such a message goes to `end` with a sentence for the user in place of Qt's line; `end` is expected to
// tidy up and end the process itself, and if it returns Qt ends the process as before. Every other message
// goes to the handler the watch found, which it restores when it goes. One watch at a time; messages may
// come from any thread, and the loss is told once, on the main thread (the one of the QCoreApplication,
// if there is one), which owns what tidying up removes; the thread that saw it waits meanwhile.
class ConnectionLossWatch {
public:
    using End = std::function<void(const std::string&)>;

    ConnectionLossWatch(const std::string& displayName, End end);
    ~ConnectionLossWatch();
    ConnectionLossWatch(const ConnectionLossWatch&) = delete;
    ConnectionLossWatch& operator=(const ConnectionLossWatch&) = delete;
};

// True for the lines Qt's Wayland plugin writes just before it ends the process on a broken connection.
bool IsConnectionLoss(const QString& message);

// What the user reads when the compositor on displayName ("wayland-0") went away.
std::string ConnectionLossSentence(const std::string& displayName);

} // namespace mastline
