// MappedFile.cpp: open, check and mmap, every call checked; the descriptor is not kept once mapped.
#include "platform/pictures/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

std::unique_ptr<const MappedFile> MappedFile::Open(const std::string& path, std::int64_t maxBytes)
{
    // O_NONBLOCK: a FIFO put in the file's place must not make the open wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    void* data = MAP_FAILED;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        status.st_size <= maxBytes)
        data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_SHARED, descriptor, 0);
    ::close(descriptor);
    if (data == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<const MappedFile>(
        new MappedFile(static_cast<const char*>(data), static_cast<qsizetype>(status.st_size)));
}

MappedFile::~MappedFile()
{
    ::munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
}

} // namespace mastline
