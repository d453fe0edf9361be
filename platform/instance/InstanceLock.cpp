// InstanceLock.cpp: the lock folder, checked before use, and the flock on the folder's lock file.
#include "platform/instance/InstanceLock.h"

#include "platform/Quoted.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mastline {

namespace {

// A holder that removes its file just as a starter opens it sends the starter round again; a path that
// changes this often is someone else's doing.
constexpr int kAttempts = 20;

std::string LockFileName(const std::string& canonicalFolder)
{
    return FolderFileStem(canonicalFolder) + ".lock";
}

struct PreparedFolder {
    int Descriptor {-1};
    std::string Problem;
};

// Makes the folder if it is missing, opens it without following a link and refuses one that another
// user could reach into. What is checked is what was opened, so nothing can be swapped in after the check.
PreparedFolder PrepareFolder(const std::string& folder, unsigned userId)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {-1, "the folder " + Quoted(folder) + " cannot be made: " + std::strerror(errno)};
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOTDIR || errno == ELOOP)
            return {-1, Quoted(folder) + " is not a folder but a symbolic link or a file"};
        return {-1, "the folder " + Quoted(folder) + " cannot be opened: " + std::strerror(errno)};
    }
    struct stat status {};
    std::string problem;
    if (::fstat(descriptor, &status) != 0)
        problem = "the folder " + Quoted(folder) + " cannot be examined: " + std::strerror(errno);
    else if (status.st_uid != userId || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        problem = "the folder " + Quoted(folder) + " belongs to another user or is open to others";
    if (!problem.empty()) {
        ::close(descriptor);
        return {-1, problem};
    }
    return {descriptor, ""};
}

// Whether the name in the folder still leads to the open file: its holder may have removed it meanwhile.
bool StillNamed(int folder, const std::string& name, int descriptor)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The locks this process holds, let go by exit() as well as by their owners: Qt ends the program with
// exit(1) when the X server goes away, which is how a session often ends.
std::vector<InstanceLock*>& HeldLocks()
{
    static std::vector<InstanceLock*> held;
    return held;
}

void ReleaseHeldLocks()
{
    for (InstanceLock* lock : std::vector<InstanceLock*>(HeldLocks()))
        lock->Release();
}

void RememberHeld(InstanceLock* lock)
{
    static const bool registered = (HeldLocks(), std::atexit(ReleaseHeldLocks) == 0);
    static_cast<void>(registered);
    HeldLocks().push_back(lock);
}

void ForgetHeld(InstanceLock* lock)
{
    std::vector<InstanceLock*>& held = HeldLocks();
    held.erase(std::remove(held.begin(), held.end(), lock), held.end());
}

std::string Unguarded(const std::string& canonicalFolder, const std::string& problem)
{
    return "Cannot guard against a second bar on " + Quoted(canonicalFolder) + ": " + problem +
           ". The bar starts all the same.";
}

} // namespace

std::string FolderFileStem(const std::string& canonicalFolder)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(canonicalFolder), QCryptographicHash::Sha256);
    return "bar-" + digest.toHex().left(32).toStdString();
}

std::string LockFolder(const LockPlace& place)
{
    return place.Parent + "/mastline-" + std::to_string(place.UserId);
}

LockPlace ProcessLockPlace()
{
    return {"/tmp", static_cast<unsigned>(::getuid())};
}

InstanceLock::InstanceLock(const std::string& canonicalFolder, const LockPlace& place)
{
    const std::string folder = LockFolder(place);
    const PreparedFolder prepared = PrepareFolder(folder, place.UserId);
    if (!prepared.Problem.empty()) {
        m_warning = Unguarded(canonicalFolder, prepared.Problem);
        return;
    }
    m_folder = prepared.Descriptor;
    Take(canonicalFolder, folder);
    if (m_state == LockState::Held) {
        RememberHeld(this);
        return;
    }
    ::close(m_folder);
    m_folder = -1;
}

void InstanceLock::Take(const std::string& canonicalFolder, const std::string& folder)
{
    m_name = LockFileName(canonicalFolder);
    const std::string path = folder + "/" + m_name;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int descriptor =
            ::openat(m_folder, m_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            m_warning = Unguarded(canonicalFolder, "the lock file " + Quoted(path) +
                                                       " cannot be opened: " + std::strerror(errno));
            return;
        }
        const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        const int lockError = errno;
        if (!locked && lockError != EWOULDBLOCK) {
            m_warning = Unguarded(canonicalFolder, "the lock file " + Quoted(path) +
                                                       " cannot be locked: " + std::strerror(lockError));
            ::close(descriptor);
            return;
        }
        if (!StillNamed(m_folder, m_name, descriptor)) {
            ::close(descriptor); // its holder removed it as it ended: the next round takes a fresh one
            continue;
        }
        if (locked) {
            m_descriptor = descriptor;
            m_state = LockState::Held;
            return;
        }
        ::close(descriptor);
        m_state = LockState::AlreadyRunning;
        return;
    }
    m_warning = Unguarded(canonicalFolder, "the lock file " + Quoted(path) + " keeps being replaced");
}

void InstanceLock::Release()
{
    if (m_descriptor < 0)
        return;
    ForgetHeld(this);
    // Removed while still locked: a starter that opened this file meanwhile sees it gone and starts over.
    // A file that cannot be removed costs nothing: the next bar on the folder takes it over.
    if (StillNamed(m_folder, m_name, m_descriptor))
        ::unlinkat(m_folder, m_name.c_str(), 0);
    ::close(m_descriptor); // closing lets go of the lock
    ::close(m_folder);
    m_descriptor = -1;
    m_folder = -1;
}

InstanceLock::~InstanceLock()
{
    Release();
}

} // namespace mastline
