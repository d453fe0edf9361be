// Programs.h: starts programs as detached processes, and says what a program is.
#pragma once

#include <string>

namespace mastline {

struct StartResult {
    bool Started {false};
    std::string Reason; // a sentence when Started is false
};

// What stands at a button's program, as far as the bar and the dialog need to know it.
enum class ProgramKind {
    DesktopEntry, // the whole program names a desktop entry: its file, or its desktop file id
    Executable,   // a regular file that this user may run
    PlainFile,    // a regular file that this user may not run: a document
    Folder,
    Special, // a FIFO, a socket or a device
    Missing  // nothing stands there; a link to nothing counts as nothing
};

struct ProgramDescription {
    ProgramKind Kind {ProgramKind::Missing};
    // An entry's Name in the user's language, empty when it has none or cannot be read; for anything else
    // the last part of the path.
    std::string Name;
    std::string Icon;    // an entry's Icon key: an icon theme name or a path; empty for anything else
    std::string Problem; // why an entry cannot be found or read, as a clause; empty when it can
};

class Programs {
public:
    virtual ~Programs() = default;
    // Starts a user's command line without a shell; the failure to start is known at once.
    virtual StartResult StartCommandLine(const std::string& commandLine) = 0;
    // The file manager on the user's home folder.
    virtual StartResult StartFileManager() = 0;
    // The desktop's date and time settings.
    virtual StartResult StartDateTimeSettings() = 0;
    // What `program` is: a desktop entry when the whole of it names one (the entry is then found and read),
    // else what stands at it as a path, a relative one counting from the current folder (links followed).
    // Nothing is started or changed. An entry's id is searched for in the data folders and the entry read,
    // which may take long: the icon loads ask on their workers. Safe to call from several threads at once.
    virtual ProgramDescription Describe(const std::string& program) const = 0;
};

} // namespace mastline
