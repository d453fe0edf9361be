// Files.h: the file service: the few file operations that the settings and the converter need, so that
// they stay plain logic and tests can make any step fail.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// What kind of fault stopped a file operation; the messages word their advice from it.
enum class FileProblem {
    None,
    Missing,            // the file does not exist (a first start, or a path typed wrong)
    NoSpace,            // the disk or the user's quota is full, or the file is too large
    NoPermission,       // the folder or the file does not let this user in
    ReadOnlyFile,       // the file exists but this user may not write it
    OthersFile,         // the same, and the file belongs to another user: only that user can change it
    ReadOnlyFileSystem, // the file system is mounted read-only
    NotRegularFile,     // a folder, FIFO, socket or device stands at the path
    TooManyLinks,       // a symlink loop or a chain of links too long to follow
    Other
};

// The problem that a system error number stands for.
FileProblem ProblemOf(int errorNumber);

struct FileFailure {
    FileProblem Problem {FileProblem::None};
    int ErrorNumber {0}; // the system's error number, when the system reported the fault
    std::string
        Reason; // why, e.g. "No space left on device" or "it is a FIFO (named pipe), not a regular file"
    std::string
        Sentence; // what failed and why, e.g. "cannot write \"/a/.b.XXXXXX\": No space left on device"
};

// Who controls a file: its owner and mode, and those of the folders it lies in: the folder of the path as
// given and, for a symlink, the folder of the file it names, each with the folders above it up to the
// user's home folder (itself included) or, outside it, up to the root folder. Whoever may rename an entry
// in any of them could put another file in its place.
struct FileFacts {
    unsigned Owner {0};
    unsigned Mode {0}; // permission bits, 07777
    struct Folder {
        std::string Path;
        unsigned Owner {0};
        unsigned Mode {0};
    };
    std::vector<Folder> Folders; // nearest first, each folder once
};

// A regular file open for reading; closed when the object goes.
class InputFile {
public:
    virtual ~InputFile() = default;
    // Fills buffer with up to size bytes: how many it gave, 0 at the end, or -1 with errno set.
    virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
    virtual const FileFacts& Facts() const = 0;
};

struct OpenResult {
    std::unique_ptr<InputFile> File; // null on failure
    FileFailure Failure;
};

struct ReplaceResult {
    bool Ok {false};
    // After a failure: whether the new contents had already taken the old ones' place (only the final
    // flush of the folder failed).
    bool Replaced {false};
    FileFailure Failure;
};

class Files {
public:
    virtual ~Files() = default;

    // Opens a regular file for reading. Anything else at the path (a folder, FIFO, socket or device) is
    // refused before it is opened and again after, without ever blocking on it.
    virtual OpenResult OpenForReading(const std::string& path) = 0;

    // Replaces the file's contents at once: a crash, a kill or a full disk leaves the old file or the new
    // one whole, never a mix. A symlink is followed and stays a link; an existing file keeps its
    // permission bits, a new one gets 0644 less the umask (only its owner may write it, whatever the umask).
    // A file the user may not write, or anything but a regular file, is refused and left untouched. Temporary
    // files that an earlier, killed replacement left beside the file are removed first.
    virtual ReplaceResult Replace(const std::string& path, std::string_view bytes) = 0;

    // Makes the folder and each missing parent, private to the user (0700), as configuration folders are
    // made; what exists is left as it is. Problem None when the folder is there afterwards.
    virtual FileFailure MakePrivateFolders(const std::string& folder) = 0;

    // The user this process runs as, and a user's name for messages (the number when it has none).
    virtual unsigned CurrentUser() const = 0;
    virtual std::string UserName(unsigned user) const = 0;
};

} // namespace mastline
