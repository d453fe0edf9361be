// MappedFile.h: a regular file mapped read-only into memory for as long as its owner lives.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <memory>
#include <string>

namespace mastline {

// The whole of a regular file of at most `maxBytes`, mapped shared and read-only. None when the path is
// missing, unreadable, not a regular file, empty or larger than the bound. The mapping shows what the file
// holds while it is mapped: files that are replaced by renaming (as icon caches are) keep the old contents.
class MappedFile {
public:
    static std::unique_ptr<const MappedFile> Open(const std::string& path, std::int64_t maxBytes);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    QByteArrayView Bytes() const { return {m_data, m_size}; }

private:
    MappedFile(const char* data, qsizetype size) : m_data(data), m_size(size) {}
    const char* m_data {nullptr};
    qsizetype m_size {0};
};

} // namespace mastline
