// PathWatch.cpp: one path's inotify watches: the file's inode, its folder's own events, entries by name.
#include "platform/files/PathWatch.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mastline {
namespace {

// IN_MODIFY as well as the close: a writer that keeps the file open between its writes is seen at once.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kFolderSelf = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kFolderEntries = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE;

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

PathWatch::PathWatch(std::string absolutePath)
    : m_path(std::move(absolutePath)), m_folder(ParentOf(m_path)),
      m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_descriptor < 0)
        m_problem = std::string("the kernel gave no file notifications (inotify_init1: ") +
                    std::strerror(errno) + ")";
    Arm();
}

PathWatch::~PathWatch()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

// The folder's entries are watched before the file is looked at, so that a file made in between is told of;
// once the file's own watch holds, the folder tells only of itself.
void PathWatch::Arm()
{
    if (m_descriptor < 0)
        return;
    std::string watched = m_folder;
    std::string awaited = NameOf(m_path);
    while (!IsFolder(watched) && watched != "/") {
        awaited = NameOf(watched);
        watched = ParentOf(watched);
    }
    m_folderExists = watched == m_folder;
    m_awaitedEntry = awaited;
    const int folderWatch = inotify_add_watch(m_descriptor, watched.c_str(), kFolderSelf | kFolderEntries);
    // A folder that went in between is looked at again on its parent's next event; a refusal is not.
    const bool refused = folderWatch < 0 && errno != ENOENT && errno != ENOTDIR;
    m_problem = refused ? "the kernel would not watch " + watched +
                              " (inotify_add_watch: " + std::strerror(errno) + ")"
                        : std::string();
    Replace(m_folderWatch, folderWatch, m_fileWatch);

    struct stat entry {};
    const bool present = m_folderExists && lstat(m_path.c_str(), &entry) == 0;
    // IN_MASK_ADD: a symlink may lead to the folder itself, whose watch must keep what it tells of.
    Replace(m_fileWatch,
            present ? inotify_add_watch(m_descriptor, m_path.c_str(), kFileEvents | IN_MASK_ADD) : -1,
            m_folderWatch);
    // A symlink is followed by the file's watch, so only the folder's entries tell of the link replaced.
    const bool ownInode = m_fileWatch >= 0 && m_fileWatch != m_folderWatch && !S_ISLNK(entry.st_mode);
    if (ownInode && m_folderWatch >= 0)
        inotify_add_watch(m_descriptor, m_folder.c_str(), kFolderSelf);
}

void PathWatch::Replace(int& watch, int replacement, int keep)
{
    if (watch >= 0 && watch != replacement && watch != keep)
        inotify_rm_watch(m_descriptor, watch); // EINVAL when the kernel ended it already: nothing to undo
    watch = replacement;
}

bool PathWatch::Concerns(int watch, std::uint32_t mask, const std::string& name) const
{
    if ((mask & IN_Q_OVERFLOW) != 0)
        return true;
    if (watch < 0)
        return false;
    if (watch == m_fileWatch)
        return true;
    if (watch != m_folderWatch)
        return false; // a watch given up, telling of its end
    if ((mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0)
        return true;
    // An entry's event can only come while the entries are watched, or just after the watch narrowed.
    return name == m_awaitedEntry;
}

bool PathWatch::TakeChanges()
{
    if (m_descriptor < 0)
        return false;
    alignas(inotify_event) std::array<char, 4096> buffer {};
    bool concerned = false;
    for (;;) {
        const ssize_t got = read(m_descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN)
            concerned = true; // what was lost cannot be told apart: the caller looks at the file
        if (got <= 0)
            break;
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
            inotify_event event {};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            const std::string entry =
                event.len > 0 ? std::string(name, strnlen(name, event.len)) : std::string();
            concerned = Concerns(event.wd, event.mask, entry) || concerned;
            at += sizeof event + event.len;
        }
    }
    if (concerned)
        Arm();
    return concerned;
}

} // namespace mastline
