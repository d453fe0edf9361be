// PosixFiles.h: the file service over POSIX calls.
#pragma once

#include "platform/files/Files.h"
#include "platform/files/SystemCalls.h"

#include <string>

namespace mastline {

// Every system call that can fail in a way worth testing goes through calls, which a test may replace
// with one that fails a chosen step.
class PosixFiles : public Files {
public:
    // Over the real system calls; what the programs hand to the application at start.
    PosixFiles();
    // homeFolder ends the folders that a file's facts climb through (see FileFacts); by default the home
    // folder of the account this process runs as, not $HOME, which a caller may set to anything.
    explicit PosixFiles(SystemCalls& calls, const std::string& homeFolder = AccountHome());
    ~PosixFiles() override = default;
    PosixFiles(const PosixFiles&) = delete; // a copy would use the original's calls
    PosixFiles& operator=(const PosixFiles&) = delete;

    OpenResult OpenForReading(const std::string& path) override;
    ReplaceResult Replace(const std::string& path, std::string_view bytes) override;
    FileFailure MakePrivateFolders(const std::string& folder) override;
    unsigned CurrentUser() const override;
    std::string UserName(unsigned user) const override;

    static std::string AccountHome();

private:
    SystemCalls& m_calls;
    std::string m_home;
};

} // namespace mastline
