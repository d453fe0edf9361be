// InstanceLock.cpp: the lock folder, checked before use, and the flock on the folder's lock file.
#include "platform/startup/InstanceLock.h"

#include "platform/Quoted.h"

#include <QCryptographicHash>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

namespace {

// Paths can be longer than a file name may be, so the name is a digest of the path.
std::string LockFileName(const std::string& canonicalFolder)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(canonicalFolder), QCryptographicHash::Sha256);
    return "bar-" + digest.toHex().left(32).toStdString() + ".lock";
}

// Makes the folder if it is missing and refuses one that another user could reach into.
std::string PrepareFolder(const std::string& folder, unsigned userId)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "the folder " + Quoted(folder) + " cannot be made: " + std::strerror(errno);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return "the folder " + Quoted(folder) + " cannot be examined: " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return Quoted(folder) + " is not a folder";
    if (status.st_uid != userId || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the folder " + Quoted(folder) + " belongs to another user or is open to others";
    return "";
}

} // namespace

std::string LockFolder(const LockPlace& place)
{
    if (!place.RuntimeDir.empty() && place.RuntimeDir.front() == '/')
        return place.RuntimeDir + "/mastline";
    return "/tmp/mastline-" + std::to_string(place.UserId);
}

LockPlace ProcessLockPlace()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return {runtime ? runtime : "", static_cast<unsigned>(::getuid())};
}

InstanceLock::InstanceLock(const std::string& canonicalFolder, const LockPlace& place)
{
    const std::string folder = LockFolder(place);
    if (const std::string problem = PrepareFolder(folder, place.UserId); !problem.empty()) {
        m_warning = "Cannot guard against a second bar on " + Quoted(canonicalFolder) + ": " + problem +
                    ". The bar starts all the same.";
        return;
    }
    Take(canonicalFolder, folder);
}

void InstanceLock::Take(const std::string& canonicalFolder, const std::string& folder)
{
    const std::string path = folder + "/" + LockFileName(canonicalFolder);
    m_descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_descriptor < 0) {
        m_warning = "Cannot guard against a second bar on " + Quoted(canonicalFolder) + ": the lock file " +
                    Quoted(path) + " cannot be opened: " + std::strerror(errno) +
                    ". The bar starts all the same.";
        return;
    }
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_state = LockState::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        m_state = LockState::AlreadyRunning;
    } else {
        m_warning = "Cannot guard against a second bar on " + Quoted(canonicalFolder) + ": the lock file " +
                    Quoted(path) + " cannot be locked: " + std::strerror(errno) +
                    ". The bar starts all the same.";
    }
    ::close(m_descriptor);
    m_descriptor = -1;
}

InstanceLock::~InstanceLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // closing releases the lock; the file stays for the next start
}

} // namespace mastline
