// AtomicFile.h: replaces a file's contents at once, so that a crash or a full disk leaves the old file
// or the new one whole, never a mix.
#pragma once

#include <string>
#include <string_view>

namespace mastline {

class AtomicFile {
public:
    explicit AtomicFile(std::string path);

    // Writes bytes to a new file in the target's directory, checks every write, syncs it and renames it
    // over the target, then syncs the directory. A symlink is followed (relative links from the link's
    // directory): the file it names is replaced and the link stays a link. An existing file keeps its
    // permission bits; a new one gets 0666 less the umask. On failure before the rename the target is
    // untouched and the new file is removed. Returns false with Error() saying what failed and why.
    bool Replace(std::string_view bytes);

    const std::string& Path() const { return m_path; }
    // After a failed Replace: whether the new contents had already taken the old ones' place (only the
    // final sync of the folder failed).
    bool Replaced() const { return m_replaced; }
    // What failed and the system's reason, e.g. "cannot write \"/a/.b.XXXXXX\": No space left on device".
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what, int errorNumber);
    bool ResolveLinks(std::string& target);
    bool TargetMode(const std::string& target, unsigned& mode);
    bool WriteAll(int descriptor, const std::string& name, std::string_view bytes);
    bool WriteTemporary(const std::string& temporary, int descriptor, unsigned mode, std::string_view bytes);
    bool SyncDirectory(const std::string& directory);

    std::string m_path;
    std::string m_error;
    bool m_replaced {false};
};

} // namespace mastline
