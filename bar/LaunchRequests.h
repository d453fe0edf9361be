// LaunchRequests.h: the bar's buttons asked for from outside the mouse: by the launch socket and by keys.
#pragma once

#include "platform/instance/InstanceLock.h"

#include <memory>
#include <string>

namespace mastline {

class ButtonKeys;
class Desktop;
class LaunchServer;
class MastlineApp;
class Report;

struct LaunchRequestSetup {
    std::string Folder; // the settings folder, canonical, whose lock this process holds
    LockPlace Place;
    bool Socket {true}; // only the holder of the folder's lock listens
    bool Keys {false};  // --keys: Super+1 to Super+0 for buttons 1 to 10
};

// With Socket, listens on the folder's launch socket, answering each request as
// MastlineApp::LaunchFromOutside decides, and with Keys takes the desktop's keys, which start their buttons
// the same way (a key for a button not shown, or pressed while the dialog is open, does nothing). What
// cannot be set up is a warning on report; the bar runs on without it. Lives shorter than app and desktop.
class LaunchRequests {
public:
    LaunchRequests(MastlineApp& app, Desktop& desktop, const LaunchRequestSetup& setup, Report& report);
    ~LaunchRequests();
    LaunchRequests(const LaunchRequests&) = delete;
    LaunchRequests& operator=(const LaunchRequests&) = delete;

    // Removes the socket now, for a program about to end without unwinding.
    void Release();

    const LaunchServer* Server() const { return m_server.get(); }
    const ButtonKeys* Keys() const { return m_keys.get(); }

private:
    void Listen(MastlineApp& app, const LaunchRequestSetup& setup, Report& report);

    std::unique_ptr<LaunchServer> m_server;
    std::unique_ptr<ButtonKeys> m_keys;
};

} // namespace mastline
