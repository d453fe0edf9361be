// SystemCalls.h: the POSIX calls under the file service, one overridable function each, so that a test
// can make a single step fail (a write, a sync, a rename) and see what the service does about it.
#pragma once

#include <cstddef>
#include <string>

namespace mastline {

// Each call does what the POSIX function of the same name does and reports failure the same way: -1
// with errno set. The real calls retry nothing; the callers handle EINTR.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual std::ptrdiff_t Read(int descriptor, char* buffer, std::size_t size);
    virtual std::ptrdiff_t Write(int descriptor, const char* bytes, std::size_t size);
    virtual int Fsync(int descriptor);
    virtual int Close(int descriptor);
    virtual int Rename(const std::string& from, const std::string& to);
    // mkostemp with O_CLOEXEC: replaces the template's trailing XXXXXX in place.
    virtual int MakeTemporary(std::string& pathTemplate);
};

} // namespace mastline
