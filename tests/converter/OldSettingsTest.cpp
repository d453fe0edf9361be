// OldSettingsTest.cpp: telling a current file from an old one, and reading no more than the old file needs.
#include "converter/OldSettings.h"

#include <gtest/gtest.h>
#include <string>

namespace mastline {
namespace {

TEST(OldSettings, TakesOnlyAnExactFirstLineAsTheCurrentFormat)
{
    struct Case {
        std::string Bytes;
        OldFileKind Kind;
    };
    const Case cases[] = {
        {"*VERSION 2*\r\n*TEXTURE*\r\n", OldFileKind::Current},
        {"*VERSION 2*\n", OldFileKind::Current},
        {"*VERSION 2*", OldFileKind::Current},
        // Anything else on line 1 is an old file's texture, so line 2 must then be a count.
        {"*VERSION 2* \r\n*TEXTURE*\r\n", OldFileKind::Damaged},
        {" *VERSION 2*\r\n*TEXTURE*\r\n", OldFileKind::Damaged},
        {"*version 2*\r\n*TEXTURE*\r\n", OldFileKind::Damaged},
        {"*VERSION 2*\r\n0\r\n", OldFileKind::Current},
        {"*VERSION 3*\r\n0\r\n", OldFileKind::Old},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadOldSettings(c.Bytes).Kind, c.Kind) << ::testing::PrintToString(c.Bytes);
}

TEST(OldSettings, ReadsTheRecordsOfTheCountAndNothingAfterThem)
{
    const std::string head = "Metal\n2\n1\nTerm\n/t.ico\nxterm\n 2 \nEdit\n/e.ico\ngedit\n";
    std::size_t offset = 0;
    LineReader lines([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < size; ++i, ++offset)
            buffer[i] = offset < head.size() ? head[offset] : '\n';
        return static_cast<std::ptrdiff_t>(size);
    });
    OldSettingsResult result = ReadOldSettings(lines);
    ASSERT_EQ(result.Kind, OldFileKind::Old) << result.Error.Describe();
    EXPECT_EQ(result.Values.Texture, "Metal");
    EXPECT_EQ(result.Values.EntryCount, 2);
    EXPECT_EQ(result.Values.StartupState, 0);
    EXPECT_EQ(result.Values.HiddenMode, 0);
    EXPECT_EQ(result.Values.Entries[0], (ButtonEntry {1, "Term", "/t.ico", "xterm"}));
    EXPECT_EQ(result.Values.Entries[1], (ButtonEntry {2, "Edit", "/e.ico", "gedit"}));
    EXPECT_EQ(result.Values.Entries[2], ButtonEntry {});
    EXPECT_EQ(lines.LineNumber(), 10) << "stopped at the last line of the last record";
}

} // namespace
} // namespace mastline
