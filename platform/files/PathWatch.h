// PathWatch.h: the kernel's notifications of changes to one file path, and to nothing else in its folder.
#pragma once

#include <cstdint>
#include <string>

namespace mastline {

// Follows what stands at one path through inotify, so that a folder busy with other files costs nothing:
// while a file stands at the path, its own inode is watched (writes, attributes, removal, a rename over it)
// and its folder only for its own removal or move; the folder's entries are watched, and filtered by name,
// only while the path holds nothing or a symlink. While the folder itself is missing, its nearest existing
// parent is watched for the one entry that leads back to it. Each watch is taken up again when an event ends
// it. A PathWatch that could not be made (no inotify) reports no changes, a descriptor of -1 and why.
class PathWatch {
public:
    explicit PathWatch(std::string absolutePath);
    ~PathWatch();
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;

    // Readable while notifications wait to be taken; never blocks when read.
    int Descriptor() const { return m_descriptor; }
    // Takes every waiting notification and arms the watches again for what stands now. True when one of
    // them may concern the path (or the kernel's queue overflowed); false for other files of the folder.
    bool TakeChanges();
    // Looks again at what stands at the path and watches that, as TakeChanges does.
    void Arm();
    // Whether the path's folder was there when the watch last looked.
    bool FolderExists() const { return m_folderExists; }
    // Why the kernel would not follow the path, as a clause (the descriptor or a watch refused, as when
    // inotify's limits are reached); empty while it does. A missing file or folder is no problem.
    const std::string& Problem() const { return m_problem; }

private:
    bool Concerns(int watch, std::uint32_t mask, const std::string& name) const;
    // Takes the replacement in place of watch, ending the old one unless it is keep (the same inode).
    void Replace(int& watch, int replacement, int keep);

    std::string m_path;
    std::string m_folder;
    int m_descriptor {-1};
    int m_fileWatch {-1};
    int m_folderWatch {-1};     // the folder, or while it is missing its nearest existing parent
    std::string m_awaitedEntry; // the entry of the watched folder that leads to the path
    bool m_folderExists {true};
    std::string m_problem;
};

} // namespace mastline
