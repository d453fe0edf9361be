// AtomicFile.cpp: temporary file, write, fsync, rename, all with POSIX calls whose every result is checked.
#include "settings/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mastline {

namespace {

constexpr int kMaxLinkDepth = 40; // as the kernel's own limit for a path's symlinks

std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    std::string directory = path.substr(0, slash);
    return directory.empty() ? "/" : directory;
}

std::string BaseNameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

unsigned NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

bool ReadLink(const std::string& link, std::string& target)
{
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

AtomicFile::AtomicFile(std::string path) : m_path(std::move(path)) {}

bool AtomicFile::Fail(const std::string& what, int errorNumber)
{
    m_error = what + ": " + std::strerror(errorNumber);
    return false;
}

bool AtomicFile::ResolveLinks(std::string& target)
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

bool AtomicFile::TargetMode(const std::string& target, unsigned& mode)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return Fail("cannot look at " + Quoted(target), errno);
        mode = NewFileMode();
        return true;
    }
    if (!S_ISREG(status.st_mode)) {
        m_error = Quoted(target) + " is not a regular file";
        return false;
    }
    mode = static_cast<unsigned>(status.st_mode) & 07777u;
    return true;
}

bool AtomicFile::WriteAll(int descriptor, const std::string& name, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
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

bool AtomicFile::WriteTemporary(const std::string& temporary, int descriptor, unsigned mode,
                                std::string_view bytes)
{
    if (::fchmod(descriptor, static_cast<mode_t>(mode)) != 0)
        return Fail("cannot set the permissions of " + Quoted(temporary), errno);
    if (!WriteAll(descriptor, temporary, bytes))
        return false;
    if (::fsync(descriptor) != 0)
        return Fail("cannot flush " + Quoted(temporary) + " to the disk", errno);
    return true;
}

bool AtomicFile::SyncDirectory(const std::string& directory)
{
    int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return Fail("the file was replaced, but the folder " + Quoted(directory) + " cannot be flushed",
                    errno);
    int result = ::fsync(descriptor);
    int errorNumber = errno;
    ::close(descriptor);
    // Some file systems cannot sync a directory at all (EINVAL); the rename is then as safe as it gets.
    if (result != 0 && errorNumber != EINVAL)
        return Fail("the file was replaced, but the folder " + Quoted(directory) + " cannot be flushed",
                    errorNumber);
    return true;
}

bool AtomicFile::Replace(std::string_view bytes)
{
    m_error.clear();
    m_replaced = false;
    std::string target;
    unsigned mode = 0;
    if (!ResolveLinks(target) || !TargetMode(target, mode))
        return false;
    std::string directory = DirectoryOf(target);
    std::string temporary = directory + "/." + BaseNameOf(target) + ".XXXXXX";
    int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return Fail("cannot create a new file in the folder " + Quoted(directory), errno);
    bool written = WriteTemporary(temporary, descriptor, mode, bytes);
    int closeError = ::close(descriptor) != 0 ? errno : 0;
    if (written && closeError != 0)
        written = Fail("cannot write " + Quoted(temporary), closeError);
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0)
        written = Fail("cannot replace " + Quoted(target), errno);
    if (!written) {
        // The failure is already being reported; a leftover temporary file would add nothing to it.
        ::unlink(temporary.c_str());
        return false;
    }
    m_replaced = true;
    return SyncDirectory(directory);
}

} // namespace mastline
