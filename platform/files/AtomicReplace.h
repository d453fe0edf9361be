// AtomicReplace.h: replaces a file's contents at once, so that a crash, a kill or a full disk leaves the
// old file or the new one whole, never a mix.
#pragma once

#include "platform/files/Files.h"
#include "platform/files/SystemCalls.h"

#include <string>
#include <string_view>

namespace mastline {

// Writes bytes to a new hidden file beside the target (".NAME.XXXXXX"), checks every write, syncs it and
// renames it over the target, then syncs the folder. A symlink is followed (relative links from the
// link's folder): the file it names is replaced and the link stays a link. An existing file keeps its
// permission bits; a new one gets 0644 less the umask: only its owner may ever write it. A target that is not
// a regular file, or that this user may not write, is refused. On any failure before the rename the target is
// untouched and the new file is removed. The new file is locked while it is written; unlocked files of the
// same naming pattern beside the target are what a killed replacement left, and each replacement removes them
// before it starts.
class AtomicReplace {
public:
    AtomicReplace(SystemCalls& calls, std::string path);

    ReplaceResult Run(std::string_view bytes);

private:
    bool Fail(FileProblem problem, const std::string& what, const std::string& reason);
    bool Fail(const std::string& what, int errorNumber);
    bool ResolveLinks(std::string& target);
    bool TargetMode(const std::string& target, unsigned& mode);
    bool WriteAll(int descriptor, const std::string& name, std::string_view bytes);
    bool WriteTemporary(const std::string& temporary, int descriptor, unsigned mode, std::string_view bytes);
    bool SyncDirectory(const std::string& directory);

    SystemCalls& m_calls;
    std::string m_path;
    ReplaceResult m_result;
};

} // namespace mastline
