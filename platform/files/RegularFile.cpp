// RegularFile.cpp: stat, open, fstat and the checks on both looks, each call checked.
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <utility>

namespace mastline {

namespace {

// Why what stat says rules the file out; none when it may be read.
std::optional<RegularFileFault> Refusal(const struct stat& status, std::int64_t maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return RegularFileFault {RegularFileFault::Kind::NotRegularFile, 0,
                                 static_cast<unsigned>(status.st_mode)};
    if (status.st_size > maxBytes)
        return RegularFileFault {RegularFileFault::Kind::TooLarge, 0, static_cast<unsigned>(status.st_mode)};
    return std::nullopt;
}

RegularFileOpening CannotOpen(int errorNumber)
{
    return {std::nullopt, {RegularFileFault::Kind::CannotOpen, errorNumber, 0}};
}

} // namespace

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // read only: closing cannot lose data
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_status(other.m_status)
{
}

int RegularFile::Release()
{
    return std::exchange(m_descriptor, -1);
}

RegularFileOpening OpenRegularFile(const std::string& path, std::int64_t maxBytes)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return CannotOpen(errno);
    if (std::optional<RegularFileFault> refusal = Refusal(status, maxBytes))
        return {std::nullopt, *refusal};
    RegularFile file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC), status);
    if (file.Descriptor() < 0)
        return CannotOpen(errno);
    if (::fstat(file.Descriptor(), &status) != 0)
        return CannotOpen(errno);
    if (std::optional<RegularFileFault> refusal = Refusal(status, maxBytes))
        return {std::nullopt, *refusal};
    return {RegularFile(file.Release(), status), {}};
}

RegularFileReading ReadRegularFile(const std::string& path, std::int64_t maxBytes)
{
    RegularFileOpening opened = OpenRegularFile(path, maxBytes);
    if (!opened.File)
        return {std::nullopt, opened.Fault};
    std::string bytes;
    if (std::optional<RegularFileFault> fault = ReadToEnd(*opened.File, bytes, maxBytes))
        return {std::nullopt, *fault};
    return {std::move(bytes), {}};
}

} // namespace mastline
