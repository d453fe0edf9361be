// PosixFiles.h: the file service over POSIX calls.
#pragma once

#include "platform/files/Files.h"
#include "platform/files/SystemCalls.h"

namespace mastline {

// Every system call that can fail in a way worth testing goes through calls, which a test may replace
// with one that fails a chosen step.
class PosixFiles : public Files {
public:
    explicit PosixFiles(SystemCalls& calls);

    OpenResult OpenForReading(const std::string& path) override;
    ReplaceResult Replace(const std::string& path, std::string_view bytes) override;
    FileFailure MakePrivateFolders(const std::string& folder) override;
    unsigned CurrentUser() const override;
    std::string UserName(unsigned user) const override;

private:
    SystemCalls& m_calls;
};

} // namespace mastline
