// InstanceLock.h: one bar per settings folder, by a lock that ends with the process that holds it.
#pragma once

#include <string>

namespace mastline {

enum class LockState {
    Held,           // this process is the one bar on the folder
    AlreadyRunning, // another live process holds the folder's lock
    Unguarded       // no lock could be taken (Warning says why); the bar starts all the same
};

// Where the lock files live: "mastline" in XDG_RUNTIME_DIR when that is an absolute path, else
// "/tmp/mastline-UID". A folder in /tmp is refused unless it is this user's own, not a symbolic link and
// closed to others, so that nobody else can hold or plant the lock.
struct LockPlace {
    std::string RuntimeDir; // $XDG_RUNTIME_DIR
    unsigned UserId {0};
};
std::string LockFolder(const LockPlace& place);
LockPlace ProcessLockPlace();

// Takes an exclusive flock(2) on a file named after a hash of the folder's canonical path. The lock goes
// with the descriptor: when the process ends, however it ends, and never with a program the bar starts
// (the descriptor is closed on exec).
class InstanceLock {
public:
    InstanceLock(const std::string& canonicalFolder, const LockPlace& place);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    LockState State() const { return m_state; }
    const std::string& Warning() const { return m_warning; }

private:
    void Take(const std::string& canonicalFolder, const std::string& folder);

    int m_descriptor {-1};
    LockState m_state {LockState::Unguarded};
    std::string m_warning;
};

} // namespace mastline
