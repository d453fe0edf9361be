// PosixFiles.cpp: the file service over POSIX calls: files opened as regular files only, and the facts of
// ownership that come with an open file.
#include "platform/files/PosixFiles.h"

#include "platform/Quoted.h"
#include "platform/files/AtomicReplace.h"
#include "platform/files/PathParts.h"
#include "platform/files/RegularFile.h"
#include "platform/files/UserName.h"
#include "platform/files/XdgFolders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mastline {

namespace {

// What stands at a path, for a sentence; empty for a regular file.
std::string KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return "";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO (named pipe)";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "something other than a file";
}

OpenResult Refused(const std::string& path, int errorNumber)
{
    const std::string reason = std::strerror(errorNumber);
    return {nullptr,
            {ProblemOf(errorNumber), errorNumber, reason, "cannot open " + Quoted(path) + ": " + reason}};
}

OpenResult NotRegular(const std::string& path, mode_t mode)
{
    const std::string reason = "it is " + KindOf(mode) + ", not a regular file";
    return {nullptr, {FileProblem::NotRegularFile, 0, reason, "cannot open " + Quoted(path) + ": " + reason}};
}

std::string Resolved(const std::string& path)
{
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), std::free);
    return real ? real.get() : "";
}

// The folder and those above it, up to home (itself included) or the root folder. A folder already listed
// ends the climb: the rest of it is listed too.
void AddFolderChain(std::string folder, const std::string& home, FileFacts& facts)
{
    while (!folder.empty()) {
        const auto listed = [&folder](const FileFacts::Folder& f) { return f.Path == folder; };
        if (std::any_of(facts.Folders.begin(), facts.Folders.end(), listed))
            return;
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0)
            facts.Folders.push_back({folder, status.st_uid, static_cast<unsigned>(status.st_mode) & 07777u});
        if (folder == home || folder == "/")
            return;
        folder = DirectoryOf(folder);
    }
}

// The folder of the path as given and, when the path leads elsewhere through links, the folder of the
// file it names, each with the folders above it: whoever may rename entries in any of them could swap the
// file.
FileFacts FactsOf(const std::string& path, const struct stat& status, const std::string& home)
{
    FileFacts facts;
    facts.Owner = status.st_uid;
    facts.Mode = static_cast<unsigned>(status.st_mode) & 07777u;
    AddFolderChain(Resolved(DirectoryOf(path)), home, facts);
    const std::string real = Resolved(path);
    if (!real.empty())
        AddFolderChain(DirectoryOf(real), home, facts);
    return facts;
}

class PosixInputFile : public InputFile {
public:
    PosixInputFile(SystemCalls& calls, int descriptor, FileFacts facts)
        : m_calls(calls), m_descriptor(descriptor), m_facts(std::move(facts))
    {
    }
    ~PosixInputFile() override { m_calls.Close(m_descriptor); } // read only: closing cannot lose data
    PosixInputFile(const PosixInputFile&) = delete;
    PosixInputFile& operator=(const PosixInputFile&) = delete;

    std::ptrdiff_t Read(char* buffer, std::size_t size) override
    {
        for (;;) {
            const std::ptrdiff_t count = m_calls.Read(m_descriptor, buffer, size);
            if (count >= 0 || errno != EINTR)
                return count;
        }
    }
    const FileFacts& Facts() const override { return m_facts; }

private:
    SystemCalls& m_calls;
    int m_descriptor;
    FileFacts m_facts;
};

// The real calls hold no state, so every PosixFiles over them shares one. It cannot be a member: the
// delegating constructor would hand on a member of an object whose construction has not begun.
SystemCalls& RealCalls()
{
    static SystemCalls calls;
    return calls;
}

} // namespace

PosixFiles::PosixFiles() : PosixFiles(RealCalls()) {}

PosixFiles::PosixFiles(SystemCalls& calls, const std::string& homeFolder)
    : m_calls(calls), m_home(Resolved(homeFolder).empty() ? homeFolder : Resolved(homeFolder))
{
}

std::string PosixFiles::AccountHome()
{
    return mastline::AccountHome();
}

OpenResult PosixFiles::OpenForReading(const std::string& path)
{
    RegularFileOpening opened = OpenRegularFile(path);
    if (!opened.File) {
        if (opened.Fault.What == RegularFileFault::Kind::NotRegularFile)
            return NotRegular(path, static_cast<mode_t>(opened.Fault.Mode));
        return Refused(path, opened.Fault.ErrorNumber);
    }
    FileFacts facts = FactsOf(path, opened.File->Status(), m_home);
    return {std::make_unique<PosixInputFile>(m_calls, opened.File->Release(), std::move(facts)), {}};
}

ReplaceResult PosixFiles::Replace(const std::string& path, std::string_view bytes)
{
    return AtomicReplace(m_calls, path).Run(bytes);
}

FileFailure PosixFiles::MakePrivateFolders(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            const int errorNumber = errno;
            const std::string reason = std::strerror(errorNumber);
            return {ProblemOf(errorNumber), errorNumber, reason,
                    "the folder " + Quoted(part) + " cannot be made: " + reason};
        }
        if (slash == std::string::npos)
            return {};
    }
}

unsigned PosixFiles::CurrentUser() const
{
    return ::geteuid();
}

std::string PosixFiles::UserName(unsigned user) const
{
    return UserNameOf(user);
}

} // namespace mastline
