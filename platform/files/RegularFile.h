// RegularFile.h: the one way to open and read an outside file: it never waits on a FIFO or a device and
// refuses anything but a regular file within its size bound.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

// Why a file was not opened or not read.
struct RegularFileFault {
    enum class Kind {
        CannotOpen,     // stat, open or fstat failed: ErrorNumber says why
        NotRegularFile, // a folder, FIFO, socket or device stands at the path: Mode says which
        TooLarge,       // more bytes than the bound
        CannotRead      // a read failed: ErrorNumber says why
    };
    Kind What {Kind::CannotOpen};
    int ErrorNumber {0};
    unsigned Mode {0}; // the st_mode of what stands at the path
};

// An open descriptor of a regular file, closed when the object goes unless Release took it.
class RegularFile {
public:
    RegularFile(int descriptor, const struct stat& status) : m_descriptor(descriptor), m_status(status) {}
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int Descriptor() const { return m_descriptor; }
    // What fstat said of the open descriptor: the owner, the mode, the size.
    const struct stat& Status() const { return m_status; }
    std::int64_t Size() const { return m_status.st_size; }
    // The descriptor, now the caller's to close.
    int Release();

private:
    int m_descriptor;
    struct stat m_status;
};

struct RegularFileOpening {
    std::optional<RegularFile> File; // none on failure
    RegularFileFault Fault;
};

inline constexpr std::int64_t kNoSizeBound = INT64_MAX;

// Looks at path before the open, since opening a FIFO waits for a writer and opening a device may act;
// opens it O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, and looks again at what was opened, since
// something else may have taken the file's place meanwhile. A file of more than maxBytes is refused both
// times.
RegularFileOpening OpenRegularFile(const std::string& path, std::int64_t maxBytes = kNoSizeBound);

// Reads what is left of file into bytes (a std::string or a QByteArray), which is kept to at most maxBytes:
// a file that grew past them while it was read is TooLarge. A read interrupted by a signal is retried.
template <class Buffer>
std::optional<RegularFileFault> ReadToEnd(const RegularFile& file, Buffer& bytes, std::int64_t maxBytes)
{
    bytes.resize(0);
    bytes.reserve(static_cast<decltype(bytes.size())>(file.Size() < maxBytes ? file.Size() : maxBytes));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.Descriptor(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return RegularFileFault {RegularFileFault::Kind::CannotRead, errno, 0};
        if (got == 0)
            return std::nullopt;
        if (static_cast<std::int64_t>(bytes.size()) + got > maxBytes)
            return RegularFileFault {RegularFileFault::Kind::TooLarge, 0, 0};
        bytes.append(chunk, static_cast<decltype(bytes.size())>(got));
    }
}

// OpenRegularFile, then ReadToEnd: the whole file, or why not.
struct RegularFileReading {
    std::optional<std::string> Bytes; // none on failure
    RegularFileFault Fault;
};
RegularFileReading ReadRegularFile(const std::string& path, std::int64_t maxBytes);

} // namespace mastline
