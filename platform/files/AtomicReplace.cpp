// AtomicReplace.cpp: temporary file, write, fsync, rename, with every system call's result checked.
#include "platform/files/AtomicReplace.h"

#include "platform/Quoted.h"
#include "platform/files/PathParts.h"
#include "platform/files/UserName.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mastline {

namespace {

constexpr int kMaxLinkDepth = 40; // as the kernel's own limit for a path's symlinks
constexpr std::size_t kRandomLength = 6;

// The file names programs that the bar starts, and the bar refuses a file that others may change: so a
// new file is never writable by anyone but its owner, whatever the umask allows.
constexpr unsigned kNewFileMode = 0644;

unsigned NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return kNewFileMode & ~static_cast<unsigned>(mask);
}

bool ReadLink(const std::string& link, std::string& target)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Whether name is one that a replacement gives its new file for a target named base: a dot, base, a dot
// and six letters or digits.
bool IsTemporaryNameFor(const std::string& name, const std::string& base)
{
    const std::string prefix = "." + base + ".";
    if (name.size() != prefix.size() + kRandomLength || !name.starts_with(prefix))
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A file of ours that no live replacement holds locked: a killed save left it. Anything else (a link, a
// folder, another user's file, a file being written) stays.
bool IsStale(int directory, const char* name)
{
    const int descriptor = ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    const bool ours =
        ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
    const bool unlocked = ours && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return unlocked;
}

// Best effort: a leftover that cannot be removed is no reason to refuse the save.
void RemoveStaleTemporaries(const std::string& directory, const std::string& base)
{
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(directory.c_str()), ::closedir);
    if (!folder)
        return;
    const int descriptor = ::dirfd(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        if (IsTemporaryNameFor(entry->d_name, base) && IsStale(descriptor, entry->d_name))
            ::unlinkat(descriptor, entry->d_name, 0);
    }
}

} // namespace

AtomicReplace::AtomicReplace(SystemCalls& calls, std::string path) : m_calls(calls), m_path(std::move(path))
{
}

bool AtomicReplace::Fail(FileProblem problem, const std::string& what, const std::string& reason)
{
    m_result.Failure = {problem, 0, reason, what + ": " + reason};
    return false;
}

bool AtomicReplace::Fail(const std::string& what, int errorNumber)
{
    Fail(ProblemOf(errorNumber), what, std::strerror(errorNumber));
    m_result.Failure.ErrorNumber = errorNumber;
    return false;
}

bool AtomicReplace::ResolveLinks(std::string& target)
{
    target = m_path;
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0)
            return errno == ENOENT ? true : Fail("cannot look at " + Quoted(target), errno);
        if (!S_ISLNK(status.st_mode))
            return true;
        std::string next;
        if (!ReadLink(target, next))
            return Fail("cannot read the link " + Quoted(target), errno);
        target = next.starts_with('/') ? next : DirectoryOf(target) + "/" + next;
    }
    return Fail("cannot follow " + Quoted(m_path), ELOOP);
}

bool AtomicReplace::TargetMode(const std::string& target, unsigned& mode)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return Fail("cannot look at " + Quoted(target), errno);
        mode = NewFileMode();
        return true;
    }
    if (!S_ISREG(status.st_mode))
        return Fail(FileProblem::NotRegularFile, "cannot replace " + Quoted(target),
                    "it is not a regular file");
    // The rename would replace a file that the user may not write, since only the folder's permissions
    // count for it: ask as an open for writing would.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        // Only the owner can change the permissions: advice to run chmod is for the user's own file.
        if ((errno == EACCES || errno == EPERM) && status.st_uid != ::geteuid())
            return Fail(FileProblem::OthersFile, "cannot replace " + Quoted(target),
                        "the file belongs to " + UserNameOf(status.st_uid) + " and is read-only for you");
        if (errno == EACCES || errno == EPERM)
            return Fail(FileProblem::ReadOnlyFile, "cannot replace " + Quoted(target),
                        "the file is read-only");
        return Fail("cannot write " + Quoted(target), errno);
    }
    mode = static_cast<unsigned>(status.st_mode) & 07777u;
    return true;
}

bool AtomicReplace::WriteAll(int descriptor, const std::string& name, std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::ptrdiff_t written = m_calls.Write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Fail("cannot write " + Quoted(name), errno);
        // A write that takes nothing would loop for ever; the disk is full for all we can tell.
        if (written == 0)
            return Fail("cannot write " + Quoted(name), ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicReplace::WriteTemporary(const std::string& temporary, int descriptor, unsigned mode,
                                   std::string_view bytes)
{
    // The lock tells a later replacement that this file is alive; it goes with the descriptor. Where the
    // file system has no locks the save goes on: a later replacement cannot lock the file either, so it
    // takes it for alive and leaves it.
    static_cast<void>(::flock(descriptor, LOCK_EX | LOCK_NB));
    if (::fchmod(descriptor, static_cast<mode_t>(mode)) != 0)
        return Fail("cannot set the permissions of " + Quoted(temporary), errno);
    if (!WriteAll(descriptor, temporary, bytes))
        return false;
    if (m_calls.Fsync(descriptor) != 0)
        return Fail("cannot flush " + Quoted(temporary) + " to the disk", errno);
    return true;
}

bool AtomicReplace::SyncDirectory(const std::string& directory)
{
    const std::string what =
        "the file was replaced, but the folder " + Quoted(directory) + " cannot be flushed";
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return Fail(what, errno);
    const int result = m_calls.Fsync(descriptor);
    const int errorNumber = errno;
    ::close(descriptor);
    // Some file systems cannot sync a directory at all (EINVAL); the rename is then as safe as it gets.
    if (result != 0 && errorNumber != EINVAL)
        return Fail(what, errorNumber);
    return true;
}

ReplaceResult AtomicReplace::Run(std::string_view bytes)
{
    m_result = {};
    std::string target;
    unsigned mode = 0;
    if (!ResolveLinks(target) || !TargetMode(target, mode))
        return m_result;
    const std::string directory = DirectoryOf(target);
    RemoveStaleTemporaries(directory, BaseNameOf(target));
    std::string temporary = directory + "/." + BaseNameOf(target) + ".XXXXXX";
    const int descriptor = m_calls.MakeTemporary(temporary);
    if (descriptor < 0) {
        Fail("cannot create a new file in the folder " + Quoted(directory), errno);
        return m_result;
    }
    bool written = WriteTemporary(temporary, descriptor, mode, bytes);
    const int closeError = m_calls.Close(descriptor) != 0 ? errno : 0;
    if (written && closeError != 0)
        written = Fail("cannot write " + Quoted(temporary), closeError);
    if (written && m_calls.Rename(temporary, target) != 0)
        written = Fail("cannot replace " + Quoted(target), errno);
    if (!written) {
        // The failure is already being reported; a leftover temporary file would add nothing to it.
        ::unlink(temporary.c_str());
        return m_result;
    }
    m_result.Replaced = true;
    m_result.Ok = SyncDirectory(directory);
    return m_result;
}

} // namespace mastline
