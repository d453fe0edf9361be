// LineReader.cpp: buffered line splitting over a byte source.
#include "platform/files/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace mastline {

namespace {
constexpr std::size_t kChunkSize = std::size_t {16} * 1024;
}

LineReader::LineReader(Source source) : m_source(std::move(source)), m_buffer(kChunkSize) {}

LineReader::Source LineReader::FromBytes(std::string_view bytes)
{
    auto rest = std::make_shared<std::string_view>(bytes);
    return [rest](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::size_t count = std::min(size, rest->size());
        std::memcpy(buffer, rest->data(), count);
        rest->remove_prefix(count);
        return static_cast<std::ptrdiff_t>(count);
    };
}

LineReader::Source LineReader::FromFile(InputFile& file)
{
    return [&file](char* buffer, std::size_t size) { return file.Read(buffer, size); };
}

LineReader::Status LineReader::Finish(Status status)
{
    m_final = status;
    return status;
}

bool LineReader::Refill()
{
    if (m_sourceEnded)
        return false;
    std::ptrdiff_t count = m_source(m_buffer.data(), m_buffer.size());
    if (count < 0) {
        m_errorNumber = errno;
        m_final = Status::ReadError;
        return false;
    }
    m_begin = 0;
    m_end = static_cast<std::size_t>(count);
    m_sourceEnded = count == 0;
    return !m_sourceEnded;
}

LineReader::Status LineReader::Next(std::string& line)
{
    if (m_final != Status::Line)
        return m_final;
    ++m_lineNumber;
    line.clear();
    bool anyByte = false;
    // One byte beyond the limit is allowed while collecting: it may be the CR of a CR LF.
    const std::size_t collectLimit = kMaxLineLength + 1;
    for (;;) {
        if (m_begin == m_end && !Refill()) {
            if (m_final == Status::ReadError)
                return m_final;
            if (!anyByte)
                return Finish(Status::End);
            return line.size() > kMaxLineLength ? Finish(Status::TooLong) : Status::Line;
        }
        anyByte = true;
        const char* start = m_buffer.data() + m_begin;
        const char* stop = m_buffer.data() + m_end;
        const char* newline = std::find(start, stop, '\n');
        std::size_t count = static_cast<std::size_t>(newline - start);
        if (line.size() + count > collectLimit)
            return Finish(Status::TooLong);
        line.append(start, count);
        if (newline == stop) {
            m_begin = m_end;
            continue;
        }
        m_begin += count + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line.size() > kMaxLineLength ? Finish(Status::TooLong) : Status::Line;
    }
}

} // namespace mastline
