// InstanceLock.h: one bar per settings folder, by a lock that ends with the process that holds it.
#pragma once

#include <string>

namespace mastline {

enum class LockState {
    Held,           // this process is the one bar on the folder
    AlreadyRunning, // another live process holds the folder's lock
    Unguarded       // no lock could be taken (Warning says why); the bar starts all the same
};

// Where the lock files live: "mastline-UID" in /tmp, and nowhere the environment could move, so that every
// bar of a user finds the same lock whatever its XDG_RUNTIME_DIR, TMPDIR or HOME say. The folder is
// refused unless it is this user's own, not a symbolic link and closed to others, so that nobody else can
// hold or plant the lock; /tmp's sticky bit keeps others from renaming it away.
struct LockPlace {
    std::string Parent {"/tmp"}; // tests give a folder of their own
    unsigned UserId {0};
};
std::string LockFolder(const LockPlace& place);
LockPlace ProcessLockPlace();

// The name that the files of one settings folder share in the lock folder, before their ending: a digest
// of the folder's canonical path, since paths can be longer than a file name may be.
std::string FolderFileStem(const std::string& canonicalFolder);

// Takes an exclusive flock(2) on a file named after a hash of the folder's canonical path. The lock goes
// with the descriptor: when the process ends, however it ends, and never with a program the bar starts
// (the descriptor is closed on exec).
// The holder removes its lock file when it lets go, while it still holds the lock; a starter that finds,
// after it locked or was refused, that the path no longer names the file it opened starts over on the
// new one. So no lock is lost in between and no file is left behind, except by a bar that was killed:
// the next bar on that folder takes that file over. A process that calls exit() lets go too.
class InstanceLock {
public:
    InstanceLock(const std::string& canonicalFolder, const LockPlace& place);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    LockState State() const { return m_state; }
    const std::string& Warning() const { return m_warning; }

    // Removes the lock file and lets go of the lock now, for a program that is about to end without
    // unwinding; the state stays as it was. Does nothing the second time.
    void Release();

private:
    void Take(const std::string& canonicalFolder, const std::string& folder);

    int m_folder {-1}; // the lock folder, opened once, so that its files are never reached by path again
    std::string m_name;
    int m_descriptor {-1};
    LockState m_state {LockState::Unguarded};
    std::string m_warning;
};

} // namespace mastline
