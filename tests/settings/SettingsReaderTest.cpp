// SettingsReaderTest.cpp: the settings file read into values: the table of reading cases and its faults.
#include "settings/SettingsReader.h"

#include "settings/VisibleCount.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace mastline {
namespace {

constexpr int kButtonSize = 960;
constexpr int kScreen1024x768 = 768 * 15;
constexpr int kScreen640x480 = 480 * 15;

// The parts of a settings file that the cases vary; records are numbered from 1 and named after it.
struct FileLayout {
    std::string Texture {"Flat"};
    std::string Count {"0"};
    std::string Startup {"0"};
    std::string Hidden {"0"};
    int Records {0};
    std::string Index {""}; // the Index line of every record; empty: the record's number
    std::string LineEnd {"\r\n"};
    std::vector<std::string> Markers {"*VERSION 2*",    "*TEXTURE*", "*NUMENTRIES*",
                                      "*STARTUPSTATE*", "*YOURIQ*",  "*Begin*"};
    std::string Tail {""};
};

ButtonEntry Record(int number)
{
    std::string n = std::to_string(number);
    return {static_cast<std::int16_t>(number), "Button " + n, "/icons/" + n + ".ico", "/usr/bin/tool" + n};
}

std::string Build(const FileLayout& layout)
{
    std::vector<std::string> lines {layout.Markers[0], layout.Markers[1], layout.Texture, layout.Markers[2],
                                    layout.Count,      layout.Markers[3], layout.Startup, layout.Markers[4],
                                    layout.Hidden,     layout.Markers[5]};
    for (int number = 1; number <= layout.Records; ++number) {
        ButtonEntry entry = Record(number);
        lines.insert(lines.end(), {layout.Index.empty() ? std::to_string(number) : layout.Index, entry.Name,
                                   entry.IconPath, entry.ProgramPath});
    }
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + layout.LineEnd;
    return bytes + layout.Tail;
}

struct ReadCase {
    const char* Name;
    FileLayout File;
    std::string Texture;
    int EntryCount;
    int StartupState;
    int HiddenMode;
    int Visible1024x768;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SettingsReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadTest, ReadsTheValuesAndEveryRecordOfTheCount)
{
    const ReadCase& c = GetParam();
    SettingsReadResult result = ReadSettings(Build(c.File));
    ASSERT_TRUE(result.Ok()) << result.Error.Describe();
    const SettingsValues& values = result.Values;
    EXPECT_EQ(values.Texture, c.Texture);
    EXPECT_EQ(values.EntryCount, c.EntryCount);
    EXPECT_EQ(values.StartupState, c.StartupState);
    EXPECT_EQ(values.HiddenMode, c.HiddenMode);
    EXPECT_EQ(VisibleCountFor(values.CountRead, kScreen1024x768, kButtonSize), c.Visible1024x768);
    for (int slot = 0; slot < values.EntryCount; ++slot)
        EXPECT_EQ(values.Entries[static_cast<std::size_t>(slot)], Record(slot + 1)) << "slot " << slot;
    for (int slot = values.EntryCount; slot < kMaxStoredEntries; ++slot)
        EXPECT_EQ(values.Entries[static_cast<std::size_t>(slot)], ButtonEntry {}) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    ::testing::Values(
        ReadCase {"CountZeroIsExactlyTenLines", {}, "Flat", 0, 0, 0, 0},
        ReadCase {"TwelveEntriesShowNineOn1024x768",
                  {.Texture = "Metal", .Count = "12", .Records = 12},
                  "Metal",
                  12,
                  0,
                  0,
                  9},
        ReadCase {"TwentyReadFifteenAndShowFifteen", {.Count = "20", .Records = 20}, "Flat", 15, 0, 0, 15},
        ReadCase {"CountTwoAndAHalfIsTwo", {.Count = "2.5", .Records = 2}, "Flat", 2, 0, 0, 2},
        ReadCase {"CountThreeAndAHalfIsFour", {.Count = "3.5", .Records = 4}, "Flat", 4, 0, 0, 4},
        ReadCase {"StartStateOnePointNineIsOne", {.Startup = "1.9"}, "Flat", 0, 1, 0, 0},
        ReadCase {"StartStateMinusAHalfIsMinusOne", {.Startup = "-0.5"}, "Flat", 0, -1, 0, 0},
        ReadCase {"MarbleWithABlankIsKeptAsItIs", {.Texture = "Marble "}, "Marble ", 0, 0, 0, 0},
        ReadCase {"HiddenMode144", {.Hidden = "144"}, "Flat", 0, 0, 144, 0},
        ReadCase {"HiddenMode143", {.Hidden = "143"}, "Flat", 0, 0, 143, 0},
        ReadCase {"HiddenMode145", {.Hidden = "145"}, "Flat", 0, 0, 145, 0},
        ReadCase {"LineFeedsOnly",
                  {.Count = "2", .Startup = "1", .Records = 2, .LineEnd = "\n"},
                  "Flat",
                  2,
                  1,
                  0,
                  2},
        ReadCase {"BlanksAroundNumbers",
                  {.Count = " 3\t", .Startup = "  1 ", .Hidden = " 144 ", .Records = 3},
                  "Flat",
                  3,
                  1,
                  144,
                  3},
        ReadCase {"MarkerLinesWithOtherText",
                  {.Count = "1", .Records = 1, .Markers = {"", "texture:", "n", "x", "*VERSION 9*", "end"}},
                  "Flat",
                  1,
                  0,
                  0,
                  1},
        ReadCase {"NegativeCountHoldsNoEntry", {.Count = "-3"}, "Flat", 0, 0, 0, 0},
        ReadCase {"LinesAfterTheLastRecordAreNotRead",
                  {.Count = "1", .Records = 1, .Tail = "garbage\r\n\xff"},
                  "Flat",
                  1,
                  0,
                  0,
                  1},
        ReadCase {"EmptyTextureLine", {.Texture = ""}, "", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& testInfo) { return std::string(testInfo.param.Name); });

TEST(SettingsReader, ReadsTheLastLineWithoutItsEnding)
{
    std::string bytes = Build({.Count = "1", .Records = 1});
    bytes.resize(bytes.size() - 2);
    SettingsReadResult result = ReadSettings(bytes);
    ASSERT_TRUE(result.Ok()) << result.Error.Describe();
    EXPECT_EQ(result.Values.Entries[0].ProgramPath, "/usr/bin/tool1");
}

TEST(SettingsReader, TakesEachIndexByConversionA)
{
    for (auto [text, index] : {std::pair {"2.5", 2}, std::pair {" 7 ", 7}, std::pair {"-1.5", -2}}) {
        SettingsReadResult result = ReadSettings(Build({.Count = "2", .Records = 2, .Index = text}));
        ASSERT_TRUE(result.Ok()) << result.Error.Describe();
        EXPECT_EQ(result.Values.Entries[0].Index, index) << text;
        EXPECT_EQ(result.Values.Entries[1].Index, index) << text;
    }
}

TEST(SettingsReader, ShowsFifteenForACountAboveFifteenWhateverTheScreen)
{
    SettingsReadResult result = ReadSettings(Build({.Count = "20", .Records = 20}));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(VisibleCountFor(result.Values.CountRead, kScreen640x480, kButtonSize), 15);
    EXPECT_EQ(result.Values.Entries[14], Record(15));
}

struct FaultCase {
    const char* Name;
    std::string Bytes;
    std::string Message; // ReadError::Describe()
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SettingsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SettingsFaultTest, NamesTheLineAndWhatWasExpected)
{
    SettingsReadResult result = ReadSettings(GetParam().Bytes);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error.Describe(), GetParam().Message);
}

std::string Truncated(const std::string& bytes, int lines)
{
    std::size_t at = 0;
    for (int i = 0; i < lines; ++i)
        at = bytes.find('\n', at) + 1;
    return bytes.substr(0, at);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFaultTest,
    ::testing::Values(
        FaultCase {"CountThreeWithTwoRecords", Build({.Count = "3", .Records = 2}),
                   "line 19: expected the index of button 3, found the end of the file"},
        FaultCase {"RecordCutShort", Truncated(Build({.Count = "2", .Records = 2}), 16),
                   "line 17: expected the icon path of button 2, found the end of the file"},
        FaultCase {"CountNotANumber", Build({.Count = "abc"}),
                   "line 5: expected the number of buttons, found \"abc\""},
        FaultCase {"EmptyStartState", Build({.Startup = ""}),
                   "line 7: expected the start state, found an empty line"},
        FaultCase {"HiddenModeOutOfRange", Build({.Hidden = "99999"}),
                   "line 9: expected the hidden mode, found \"99999\", which is outside -32768 to 32767"},
        FaultCase {
            "CountOutOfRangeAfterRounding", Build({.Count = "32767.5"}),
            "line 5: expected the number of buttons, found \"32767.5\", which is outside -32768 to 32767"},
        FaultCase {"IndexNotANumber", Build({.Count = "1", .Records = 1, .Index = "one"}),
                   "line 11: expected the index of button 1, found \"one\""},
        FaultCase {"EndsBeforeTheBeginLine", Truncated(Build({}), 9),
                   "line 10: expected the header line \"*Begin*\", found the end of the file"},
        FaultCase {"EmptyFile", "",
                   "line 1: expected the header line \"*VERSION 2*\", found the end of the file"},
        FaultCase {"TextureLineTooLong", Build({.Texture = std::string(70000, 'M')}),
                   "line 3: expected the texture, found a line longer than 65536 bytes"},
        FaultCase {"ControlBytesAreNotShownRaw", Build({.Count = std::string("\x1b[2J", 4)}),
                   "line 5: expected the number of buttons, found \"?[2J\""},
        FaultCase {"LongLinesAreCutShortInTheMessage", Build({.Count = std::string(100, '7')}),
                   "line 5: expected the number of buttons, found \"" + std::string(60, '7') +
                       "...\", which is outside -32768 to 32767"},
        // The cut falls inside a two-byte and a three-byte character: it moves back to the character's
        // start, so that the message stays valid UTF-8.
        FaultCase {"LongLinesAreCutBetweenCharacters",
                   Build({.Count = std::string(59, '7') + "\xc3\xa4\xc3\xa4"}),
                   "line 5: expected the number of buttons, found \"" + std::string(59, '7') + "...\""},
        FaultCase {"LongLinesAreCutBeforeAThreeByteCharacter",
                   Build({.Count = std::string(58, '7') + "\xe2\x82\xac\xe2\x82\xac"}),
                   "line 5: expected the number of buttons, found \"" + std::string(58, '7') + "...\""}),
    [](const ::testing::TestParamInfo<FaultCase>& testInfo) { return std::string(testInfo.param.Name); });

TEST(SettingsReader, StopsAfterTheLastRecordOfAnEndlessFile)
{
    std::string head = Build({.Count = "2", .Records = 2});
    std::size_t offset = 0;
    LineReader lines([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < size; ++i, ++offset)
            buffer[i] = offset < head.size() ? head[offset] : 'j';
        return static_cast<std::ptrdiff_t>(size);
    });
    SettingsReadResult result = ReadSettings(lines);
    ASSERT_TRUE(result.Ok()) << result.Error.Describe();
    EXPECT_EQ(result.Values.Entries[1], Record(2));
    EXPECT_LT(offset, head.size() + std::size_t {64} * 1024);
}

} // namespace
} // namespace mastline
