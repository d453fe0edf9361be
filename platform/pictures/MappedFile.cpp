// MappedFile.cpp: opened as a regular file, then mapped; the descriptor is not kept once mapped.
#include "platform/pictures/MappedFile.h"

#include "platform/files/RegularFile.h"

#include <sys/mman.h>

namespace mastline {

std::unique_ptr<const MappedFile> MappedFile::Open(const std::string& path, std::int64_t maxBytes)
{
    const RegularFileOpening opened = OpenRegularFile(path, maxBytes);
    if (!opened.File || opened.File->Size() <= 0)
        return nullptr;
    const std::int64_t size = opened.File->Size();
    void* data =
        ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, opened.File->Descriptor(), 0);
    if (data == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<const MappedFile>(
        new MappedFile(static_cast<const char*>(data), static_cast<qsizetype>(size)));
}

MappedFile::~MappedFile()
{
    ::munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
}

} // namespace mastline
