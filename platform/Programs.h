// Programs.h: starts programs as detached processes.
#pragma once

#include <string>

namespace mastline {

struct StartResult {
    bool Started {false};
    std::string Reason; // a sentence when Started is false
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
};

} // namespace mastline
