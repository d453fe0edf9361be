// FileAdvice.cpp: one piece of advice per kind of file fault.
#include "settings/FileAdvice.h"

#include "platform/Quoted.h"
#include "platform/files/PathParts.h"

namespace mastline {

std::string AdviceFor(FileProblem problem, const std::string& path)
{
    switch (problem) {
    case FileProblem::NoSpace:
        return "free some disk space";
    case FileProblem::NoPermission:
        return "give yourself write permission on the folder " + Quoted(DirectoryOf(path));
    case FileProblem::ReadOnlyFile:
        return "make the file writable (chmod u+w " + Quoted(path) + ") if it should change";
    case FileProblem::OthersFile:
        return "copy the file into a folder of your own and use the copy there (only its owner can let you "
               "write this one), or ask its owner to make it writable for you";
    case FileProblem::ReadOnlyFileSystem:
        return "the disk is mounted read-only: mount it for writing";
    case FileProblem::NotRegularFile:
        return "move what stands at that path away, so that a plain file can take its place";
    case FileProblem::TooManyLinks:
        return "point the symbolic link at the file itself, not at a loop or a long chain of links";
    case FileProblem::Missing:
        return "check that the folder " + Quoted(DirectoryOf(path)) + " still exists";
    case FileProblem::None:
    case FileProblem::Other:
        break;
    }
    return "check the path and the disk";
}

} // namespace mastline
