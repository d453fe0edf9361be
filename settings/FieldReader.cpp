// FieldReader.cpp: named field reading with the first fault kept for the user's message.
#include "settings/FieldReader.h"

#include "settings/NumberConversion.h"

#include <cstring>
#include <limits>

namespace mastline {

namespace {
constexpr std::size_t kQuotedLength = 60;

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::string ReadError::Describe() const
{
    return "line " + std::to_string(Line) + ": expected " + Expected + ", found " + Found;
}

FieldReader::FieldReader(LineReader& lines) : m_lines(lines) {}

std::string FieldReader::Quote(std::string_view line)
{
    bool cut = line.size() > kQuotedLength;
    if (cut) {
        std::size_t length = kQuotedLength;
        // Do not split a UTF-8 sequence: the message must stay valid text.
        while (length > 0 && IsUtf8Continuation(line[length]))
            --length;
        line = line.substr(0, length);
    }
    std::string quoted = "\"";
    for (char c : line)
        quoted += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    quoted += cut ? "...\"" : "\"";
    return quoted;
}

void FieldReader::Fail(std::string_view expected, std::string found)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = {m_lines.LineNumber(), std::string(expected), std::move(found)};
}

void FieldReader::Refuse(std::string_view expected, std::string_view found)
{
    Fail(expected, std::string(found));
}

std::optional<std::string> FieldReader::Text(std::string_view expected)
{
    if (m_failed)
        return std::nullopt;
    std::string line;
    switch (m_lines.Next(line)) {
    case LineReader::Status::Line:
        return line;
    case LineReader::Status::End:
        Fail(expected, "the end of the file");
        break;
    case LineReader::Status::TooLong:
        Fail(expected, "a line longer than " + std::to_string(LineReader::kMaxLineLength) + " bytes");
        break;
    case LineReader::Status::ReadError:
        Fail(expected, std::string("a read error (") + std::strerror(m_lines.ReadErrorNumber()) + ")");
        break;
    }
    return std::nullopt;
}

template <typename Convert>
std::optional<std::int16_t> FieldReader::Number(std::string_view expected, Convert convert)
{
    std::optional<std::string> line = Text(expected);
    if (!line)
        return std::nullopt;
    ConvertedNumber number = convert(*line);
    switch (number.Fault) {
    case NumberFault::None:
        return number.Value;
    case NumberFault::NotANumber:
        Fail(expected, line->empty() ? std::string("an empty line") : Quote(*line));
        break;
    case NumberFault::OutOfRange:
        Fail(expected, Quote(*line) + ", which is outside " +
                           std::to_string(std::numeric_limits<std::int16_t>::min()) + " to " +
                           std::to_string(std::numeric_limits<std::int16_t>::max()));
        break;
    }
    return std::nullopt;
}

std::optional<std::int16_t> FieldReader::Nearest(std::string_view expected)
{
    return Number(expected, ConvertNearest);
}

std::optional<std::int16_t> FieldReader::Floor(std::string_view expected)
{
    return Number(expected, ConvertFloor);
}

} // namespace mastline
