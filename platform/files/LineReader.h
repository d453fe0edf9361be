// LineReader.h: splits a stream of bytes into lines, reading only as far as it is asked to.
#pragma once

#include "platform/files/Files.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mastline {

// CR LF or a lone LF ends a line; the last line may lack its ending. A line's value is everything before
// its ending. Memory stays bounded whatever the input: a line longer than kMaxLineLength is an error.
class LineReader {
public:
    // Fills buffer with up to size bytes and returns how many it gave, 0 at the end of the input, or -1
    // with errno set on a read error.
    using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t kMaxLineLength = std::size_t {64} * 1024;

    enum class Status {
        Line,     // line holds the next line
        End,      // the input has no more lines
        TooLong,  // the next line is longer than kMaxLineLength
        ReadError // the source failed; ReadErrorNumber() tells why
    };

    explicit LineReader(Source source);

    // The bytes are not copied: they must outlive the reader.
    static Source FromBytes(std::string_view bytes);
    // Reads an open file, which the caller keeps and which must outlive the reader.
    static Source FromFile(InputFile& file);

    // After any status but Line, every further call returns that status again.
    Status Next(std::string& line);

    // The 1-based number of the line last asked for by Next.
    int LineNumber() const { return m_lineNumber; }
    int ReadErrorNumber() const { return m_errorNumber; }

private:
    Status Finish(Status status);
    bool Refill();

    Source m_source;
    std::vector<char> m_buffer;
    std::size_t m_begin {0};
    std::size_t m_end {0};
    bool m_sourceEnded {false};
    Status m_final {Status::Line};
    int m_lineNumber {0};
    int m_errorNumber {0};
};

} // namespace mastline
