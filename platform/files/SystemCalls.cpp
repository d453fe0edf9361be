// SystemCalls.cpp: the real POSIX calls.
#include "platform/files/SystemCalls.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace mastline {

std::ptrdiff_t SystemCalls::Read(int descriptor, char* buffer, std::size_t size)
{
    return ::read(descriptor, buffer, size);
}

std::ptrdiff_t SystemCalls::Write(int descriptor, const char* bytes, std::size_t size)
{
    return ::write(descriptor, bytes, size);
}

int SystemCalls::Fsync(int descriptor)
{
    return ::fsync(descriptor);
}

int SystemCalls::Close(int descriptor)
{
    return ::close(descriptor);
}

int SystemCalls::Rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str());
}

int SystemCalls::MakeTemporary(std::string& pathTemplate)
{
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

} // namespace mastline
