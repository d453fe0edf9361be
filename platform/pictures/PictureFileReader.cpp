// PictureFileReader.cpp: bounded reading of a picture file with POSIX calls, checked before and after open.
#include "platform/pictures/PictureFileReader.h"

#include "platform/pictures/PictureLimits.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

namespace {

PictureLoadFailure Failure(const std::string& path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return {"icon file " + path + " not found"};
    return {"icon file " + path + " cannot be read (" + std::strerror(error) + ")"};
}

// Checks what stat says of the file; empty when it may be read.
std::string Refusal(const std::string& path, const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return "icon file " + path + " is not a regular file";
    if (status.st_size > kMaxPictureFileBytes)
        return "icon file " + path + " is larger than " +
               std::to_string(kMaxPictureFileBytes / (std::int64_t {1024} * 1024)) + " MiB";
    return {};
}

class FileCloser {
public:
    explicit FileCloser(int descriptor) : m_descriptor(descriptor) {}
    ~FileCloser() { ::close(m_descriptor); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int m_descriptor;
};

std::variant<QByteArray, PictureLoadFailure> ReadAll(const std::string& path, int descriptor, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure(path, errno);
        if (got == 0)
            break; // the file shrank while we read it: take what is there
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

std::variant<QByteArray, PictureLoadFailure> ReadPictureFile(const std::string& path,
                                                             const BeforeReading& beforeReading)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return Failure(path, errno);
    if (std::string refusal = Refusal(path, status); !refusal.empty())
        return PictureLoadFailure {refusal};
    // O_NONBLOCK: should the path have become a FIFO since the stat, opening it must not wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return Failure(path, errno);
    FileCloser closer(descriptor);
    if (::fstat(descriptor, &status) != 0)
        return Failure(path, errno);
    if (std::string refusal = Refusal(path, status); !refusal.empty())
        return PictureLoadFailure {refusal};
    if (beforeReading) {
        if (std::optional<PictureLoadFailure> failure = beforeReading(static_cast<qsizetype>(status.st_size)))
            return *failure;
    }
    return ReadAll(path, descriptor, static_cast<qsizetype>(status.st_size));
}

} // namespace mastline
