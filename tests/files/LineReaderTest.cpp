// LineReaderTest.cpp: line endings, the length limit, read errors and reading no further than asked.
#include "platform/files/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace mastline {
namespace {

// A source that hands out its bytes at most chunk bytes at a time, so that line ends fall across reads.
LineReader::Source Trickle(std::string bytes, std::size_t chunk)
{
    auto offset = std::make_shared<std::size_t>(0);
    return [bytes = std::move(bytes), chunk, offset](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::size_t count = std::min({size, chunk, bytes.size() - *offset});
        // Bytes for a read, not a string.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        std::memcpy(buffer, bytes.data() + *offset, count);
        *offset += count;
        return static_cast<std::ptrdiff_t>(count);
    };
}

std::vector<std::string> AllLines(LineReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line) == LineReader::Status::Line)
        lines.push_back(line);
    return lines;
}

struct SplitCase {
    std::string Bytes;
    std::vector<std::string> Lines;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.Bytes);
}

class LineSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitTest, SplitsAtCrLfAndLoneLf)
{
    const SplitCase& c = GetParam();
    LineReader whole(LineReader::FromBytes(c.Bytes));
    EXPECT_EQ(AllLines(whole), c.Lines);
    // The same bytes one at a time: a CR LF split across two reads is still one line end.
    LineReader trickled(Trickle(c.Bytes, 1));
    EXPECT_EQ(AllLines(trickled), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(Endings, LineSplitTest,
                         ::testing::Values(SplitCase {"a\r\nb\r\n", {"a", "b"}},
                                           SplitCase {"a\nb\n", {"a", "b"}}, SplitCase {"a\r\nb", {"a", "b"}},
                                           SplitCase {"a\nb\r\nc", {"a", "b", "c"}}, SplitCase {"", {}},
                                           SplitCase {"\r\n", {""}}, SplitCase {"\n\n", {"", ""}},
                                           SplitCase {"a\r\n\r\n", {"a", ""}},
                                           // A CR that no LF follows is part of the line.
                                           SplitCase {"a\rb\r\n", {"a\rb"}}, SplitCase {"a\r\r\n", {"a\r"}},
                                           SplitCase {"x\xe9\xff\r\n", {"x\xe9\xff"}},
                                           SplitCase {std::string("a\0b\n", 4), {std::string("a\0b", 3)}}));

TEST(LineReader, CountsLinesAndStaysAtTheEnd)
{
    LineReader reader(LineReader::FromBytes("one\r\ntwo\r\n"));
    std::string line;
    ASSERT_EQ(reader.Next(line), LineReader::Status::Line);
    ASSERT_EQ(reader.Next(line), LineReader::Status::Line);
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_EQ(reader.Next(line), LineReader::Status::End);
    EXPECT_EQ(reader.LineNumber(), 3);
    EXPECT_EQ(reader.Next(line), LineReader::Status::End);
}

TEST(LineReader, AcceptsLinesUpToTheLimitAndRefusesLongerOnes)
{
    const std::string longest(LineReader::kMaxLineLength, 'x');
    struct LengthCase {
        std::string Bytes;
        LineReader::Status Status;
    };
    const LengthCase cases[] = {
        {longest + "\r\n", LineReader::Status::Line}, {longest + "\n", LineReader::Status::Line},
        {longest, LineReader::Status::Line},          {longest + "x\r\n", LineReader::Status::TooLong},
        {longest + "x", LineReader::Status::TooLong}, {longest + "\rx\n", LineReader::Status::TooLong},
    };
    for (const LengthCase& c : cases) {
        LineReader reader(Trickle(c.Bytes, 5000));
        std::string line;
        EXPECT_EQ(reader.Next(line), c.Status) << "length " << c.Bytes.size();
        if (c.Status == LineReader::Status::Line)
            EXPECT_EQ(line, longest);
        else
            EXPECT_EQ(reader.Next(line), LineReader::Status::TooLong) << "the fault is kept";
    }
}

TEST(LineReader, ReportsAReadErrorAfterTheLinesBeforeIt)
{
    int calls = 0;
    LineReader reader([&calls](char* buffer, std::size_t) -> std::ptrdiff_t {
        if (++calls == 1) {
            // NOLINTNEXTLINE(bugprone-not-null-terminated-result): bytes for a read, not a string
            std::memcpy(buffer, "first\r\nsec", 10);
            return 10;
        }
        errno = EIO;
        return -1;
    });
    std::string line;
    ASSERT_EQ(reader.Next(line), LineReader::Status::Line);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(reader.Next(line), LineReader::Status::ReadError);
    EXPECT_EQ(reader.ReadErrorNumber(), EIO);
    EXPECT_EQ(reader.Next(line), LineReader::Status::ReadError);
}

// An endless source shows that the reader takes only what it is asked for, with bounded memory.
TEST(LineReader, ReadsNoFurtherThanAskedFromAnEndlessSource)
{
    std::size_t pulled = 0;
    auto endless = [&pulled](char fill) {
        return [&pulled, fill](char* buffer, std::size_t size) -> std::ptrdiff_t {
            for (std::size_t i = 0; i < size; ++i)
                buffer[i] = (i % 4 == 3) ? '\n' : fill;
            pulled += size;
            return static_cast<std::ptrdiff_t>(size);
        };
    };
    LineReader lines(endless('y'));
    std::string line;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(lines.Next(line), LineReader::Status::Line);
    EXPECT_EQ(line, "yyy");
    EXPECT_LE(pulled, 64u * 1024u);

    pulled = 0;
    LineReader oneLine([&pulled](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::memset(buffer, 'z', size);
        pulled += size;
        return static_cast<std::ptrdiff_t>(size);
    });
    EXPECT_EQ(oneLine.Next(line), LineReader::Status::TooLong);
    EXPECT_LE(pulled, 2 * LineReader::kMaxLineLength);
}

} // namespace
} // namespace mastline
