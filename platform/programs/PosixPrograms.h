// PosixPrograms.h: starts the user's programs, the file manager and the date and time settings on POSIX.
#pragma once

#include "platform/Programs.h"
#include "platform/programs/StartEnvironment.h"

#include <optional>
#include <string>
#include <vector>

namespace mastline {

class StartupFeedback;
struct StartupAnnouncement;

// Every start is detached and without a shell (see LaunchDetached); a program that cannot be started is
// reported at once, as a sentence naming the command and the reason. Programs are looked up on $PATH as
// it is at the moment of the start.
//
// Each start is announced to the desktop through the startup feedback, when there is one: the program finds
// the id in DESKTOP_STARTUP_ID (an id the bar itself was started with is never passed on), and a start that
// fails ends its announcement at once.
//
// A program gets the given start environment (see StartEnvironment), so none of the variables the bar set
// for itself; without one, the process's environment as it is at the moment of the start.
class PosixPrograms : public Programs {
public:
    PosixPrograms() = default;
    explicit PosixPrograms(StartupFeedback& feedback) : m_feedback(&feedback) {}
    PosixPrograms(StartupFeedback& feedback, StartEnvironment environment)
        : m_feedback(&feedback), m_environment(std::move(environment))
    {
    }

    // A program that is wholly a desktop entry (see IsDesktopEntryProgram) is started as ResolveDesktopEntry
    // says, with the XDG data folders (a link by xdg-open, announced as the entry); anything else is a
    // command line as ResolveCommandLine reads it.
    StartResult StartCommandLine(const std::string& commandLine) override;
    // xdg-open on the user's home folder ($HOME, else the account's home folder).
    StartResult StartFileManager() override;
    // The first present of DateTimeSettingsPrograms, the current desktop's own first.
    StartResult StartDateTimeSettings() override;
    // An entry as DescribeDesktopEntry reads it, with the XDG data folders; else stat and access(X_OK) on
    // the path.
    ProgramDescription Describe(const std::string& program) const override;

private:
    struct Start;
    // Starts a resolved program with its announcement; the failure, if any, as a clause.
    std::string Launch(const Start& start);

    StartupFeedback* m_feedback {nullptr};
    std::optional<StartEnvironment> m_environment;
};

} // namespace mastline
