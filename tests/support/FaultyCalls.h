// FaultyCalls.h: the real system calls, except one chosen step that fails with a chosen error.
#pragma once

#include "platform/files/PosixFiles.h"
#include "platform/files/SystemCalls.h"

#include <cerrno>

namespace mastline::testing {

class FaultyCalls : public SystemCalls {
public:
    enum class Step { None, Read, Write, FileSync, FolderSync, Close, Rename, MakeTemporary };

    FaultyCalls(Step step, int errorNumber) : m_step(step), m_errorNumber(errorNumber) {}

    // From now on the chosen step fails (None: nothing does); the syncs are counted anew.
    void FailAt(Step step, int errorNumber)
    {
        m_step = step;
        m_errorNumber = errorNumber;
        m_syncs = 0;
    }

    std::ptrdiff_t Read(int descriptor, char* buffer, std::size_t size) override
    {
        return m_step == Step::Read ? Fail() : SystemCalls::Read(descriptor, buffer, size);
    }
    std::ptrdiff_t Write(int descriptor, const char* bytes, std::size_t size) override
    {
        return m_step == Step::Write ? Fail() : SystemCalls::Write(descriptor, bytes, size);
    }
    // The file is synced first, its folder after the rename.
    int Fsync(int descriptor) override
    {
        const Step step = m_syncs++ == 0 ? Step::FileSync : Step::FolderSync;
        return m_step == step ? Fail() : SystemCalls::Fsync(descriptor);
    }
    int Close(int descriptor) override
    {
        // The descriptor is closed all the same, as the kernel does when close reports a late write error.
        const int result = SystemCalls::Close(descriptor);
        return m_step == Step::Close ? Fail() : result;
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        return m_step == Step::Rename ? Fail() : SystemCalls::Rename(from, to);
    }
    int MakeTemporary(std::string& pathTemplate) override
    {
        return m_step == Step::MakeTemporary ? Fail() : SystemCalls::MakeTemporary(pathTemplate);
    }

private:
    int Fail()
    {
        errno = m_errorNumber;
        return -1;
    }

    Step m_step;
    int m_errorNumber;
    int m_syncs {0};
};

struct FaultyCallsMember {
    FaultyCalls Calls;
};

// A file service whose calls fail as FaultyCalls says; with Step::None it is the real service. The calls come
// first, so that they exist before the service that refers to them.
class FaultyFiles : private FaultyCallsMember, public PosixFiles {
public:
    explicit FaultyFiles(FaultyCalls::Step step, int errorNumber = EIO)
        : FaultyCallsMember {FaultyCalls(step, errorNumber)}, PosixFiles(Calls)
    {
    }
    // See FaultyCalls::FailAt.
    void FailAt(FaultyCalls::Step step, int errorNumber = EIO) { Calls.FailAt(step, errorNumber); }
    OpenResult OpenForReading(const std::string& path) override
    {
        ++OpensForReading;
        return PosixFiles::OpenForReading(path);
    }
    // Every open for reading, whatever came of it: a look at a file is one.
    int OpensForReading {0};
};

} // namespace mastline::testing
