// Files.cpp: the kinds of file faults.
#include "platform/files/Files.h"

#include <cerrno>

namespace mastline {

FileProblem ProblemOf(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return FileProblem::None;
    case ENOENT:
        return FileProblem::Missing;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileProblem::NoSpace;
    case EACCES:
    case EPERM:
        return FileProblem::NoPermission;
    case EROFS:
        return FileProblem::ReadOnlyFileSystem;
    case EISDIR:
    case ENXIO:
        return FileProblem::NotRegularFile;
    case ELOOP:
    case EMLINK:
        return FileProblem::TooManyLinks;
    default:
        return FileProblem::Other;
    }
}

} // namespace mastline
