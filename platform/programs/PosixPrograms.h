// PosixPrograms.h: starts the user's programs, the file manager and the date and time settings on POSIX.
#pragma once

#include "platform/Programs.h"

namespace mastline {

// Every start is detached and without a shell (see LaunchDetached); a program that cannot be started is
// reported at once, as a sentence naming the command and the reason. Programs are looked up on $PATH as
// it is at the moment of the start.
class PosixPrograms : public Programs {
public:
    // The command line as ResolveCommandLine reads it.
    StartResult StartCommandLine(const std::string& commandLine) override;
    // xdg-open on the user's home folder ($HOME, else the account's home folder).
    StartResult StartFileManager() override;
    // The first present of DateTimeSettingsPrograms, the current desktop's own first.
    StartResult StartDateTimeSettings() override;
};

} // namespace mastline
