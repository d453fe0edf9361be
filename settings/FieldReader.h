// FieldReader.h: reads the fields of a line-oriented settings file one line at a time, naming each.
#pragma once

#include "platform/files/LineReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mastline {

// Where a reading stopped: the 1-based line, what was expected there and what was found instead.
struct ReadError {
    int Line {0};
    std::string Expected; // e.g. "the number of buttons"
    std::string Found;    // e.g. "\"abc\"" or "the end of the file"

    // "line 5: expected the number of buttons, found \"abc\""
    std::string Describe() const;
};

// Each call reads the next line as the field it names. After the first fault every call fails and
// Error() keeps that first fault.
class FieldReader {
public:
    explicit FieldReader(LineReader& lines);

    // The whole line, unchanged.
    std::optional<std::string> Text(std::string_view expected);
    // The line by conversion A (nearest, halves to even).
    std::optional<std::int16_t> Nearest(std::string_view expected);
    // The line by conversion B (floor).
    std::optional<std::int16_t> Floor(std::string_view expected);

    // Records a fault of the line last read that the caller found (e.g. a count that is too large).
    void Refuse(std::string_view expected, std::string_view found);

    bool Failed() const { return m_failed; }
    const ReadError& Error() const { return m_error; }

    // The line quoted for a message: control bytes shown as '?', cut short when long.
    static std::string Quote(std::string_view line);

private:
    template <typename Convert>
    std::optional<std::int16_t> Number(std::string_view expected, Convert convert);
    void Fail(std::string_view expected, std::string found);

    LineReader& m_lines;
    bool m_failed {false};
    ReadError m_error;
};

} // namespace mastline
