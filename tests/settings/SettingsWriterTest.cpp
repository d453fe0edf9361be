// SettingsWriterTest.cpp: the exact bytes written, the dialog's choices, and the round trip through the
// reader.
#include "settings/SettingsWriter.h"

#include "platform/files/LineReader.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsReader.h"

#include <gtest/gtest.h>
#include <string>

namespace mastline {
namespace {

BarModel TwoEntryModel()
{
    BarModel model;
    model.EntryCount = 2;
    model.HiddenMode = 144;
    model.Texture = "ignored: the options decide";
    model.StartupState = 0; // ignored too
    model.Entries[0] = {1, "Editor", "/usr/share/icons/editor.ico", "/usr/bin/gedit --new-window"};
    model.Entries[1] = {2, "", "", ""};
    model.Entries[2] = {3, "stale", "stale", "stale"}; // beyond the count: never written
    return model;
}

TEST(SettingsWriter, WritesTheTenHeaderLinesAndFourLinesPerEntryWithCrLf)
{
    std::string bytes =
        FormatSettings(SavedValues(TwoEntryModel(), {.Marble = false, .Metal = true, .TuckedAway = true}));
    EXPECT_EQ(bytes, "*VERSION 2*\r\n"
                     "*TEXTURE*\r\n"
                     "Metal\r\n"
                     "*NUMENTRIES*\r\n"
                     "2\r\n"
                     "*STARTUPSTATE*\r\n"
                     "1\r\n"
                     "*YOURIQ*\r\n"
                     "144\r\n"
                     "*Begin*\r\n"
                     "1\r\n"
                     "Editor\r\n"
                     "/usr/share/icons/editor.ico\r\n"
                     "/usr/bin/gedit --new-window\r\n"
                     "2\r\n"
                     "\r\n"
                     "\r\n"
                     "\r\n");
}

TEST(SettingsWriter, TakesTextureAndStartStateFromTheOptionsAndHiddenModeAs144OrZero)
{
    struct Case {
        AppearanceOptions Options;
        std::int16_t HiddenMode;
        const char* Texture;
        std::int16_t StartupState;
        std::int16_t WrittenHiddenMode;
    };
    const Case cases[] = {
        {{.Marble = true, .Metal = true}, 144, "Marble", 0, 144},
        {{.Marble = true}, 143, "Marble", 0, 0},
        {{.Metal = true, .TuckedAway = true}, 145, "Metal", 1, 0},
        {{}, -144, "Flat", 0, 0},
        {{.TuckedAway = true}, 0, "Flat", 1, 0},
    };
    for (const Case& c : cases) {
        BarModel model;
        model.HiddenMode = c.HiddenMode;
        SettingsReadResult read = ReadSettings(FormatSettings(SavedValues(model, c.Options)));
        ASSERT_TRUE(read.Ok()) << read.Error.Describe();
        EXPECT_EQ(read.Values.Texture, c.Texture);
        EXPECT_EQ(read.Values.StartupState, c.StartupState);
        EXPECT_EQ(read.Values.HiddenMode, c.WrittenHiddenMode) << "hidden mode " << c.HiddenMode;
    }
}

TEST(SettingsWriter, RoundTripsEveryFieldOfFifteenEntries)
{
    SettingsValues values;
    values.Texture = "Marble";
    values.EntryCount = 15;
    values.StartupState = -32768;
    values.HiddenMode = 32767;
    for (int slot = 0; slot < 15; ++slot) {
        auto& entry = values.Entries[static_cast<std::size_t>(slot)];
        entry.Index = static_cast<std::int16_t>(slot * 7 - 50);
        entry.Name = slot % 3 == 0 ? "" : "Name \xc3\xa9\xe2\x82\xac " + std::to_string(slot);
        entry.IconPath = slot % 4 == 0 ? "" : " /icons/\xe9\xff\x01 with blanks ";
        entry.ProgramPath = slot % 5 == 0 ? "" : "prog\rwith a lone CR\r";
    }
    values.CountRead = values.EntryCount;
    SettingsReadResult read = ReadSettings(FormatSettings(values));
    ASSERT_TRUE(read.Ok()) << read.Error.Describe();
    EXPECT_EQ(read.Values.Texture, values.Texture);
    EXPECT_EQ(read.Values.EntryCount, values.EntryCount);
    EXPECT_EQ(read.Values.StartupState, values.StartupState);
    EXPECT_EQ(read.Values.HiddenMode, values.HiddenMode);
    EXPECT_EQ(read.Values.Entries, values.Entries);
}

TEST(SettingsWriter, NeverWritesMoreRecordsThanTheFileHoldsOrRecordsForANegativeCount)
{
    SettingsValues values;
    values.EntryCount = 40;
    std::string tooMany = FormatSettings(values);
    SettingsReadResult read = ReadSettings(tooMany);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Values.CountRead, 15) << "the count line matches the records written";
    EXPECT_EQ(std::count(tooMany.begin(), tooMany.end(), '\n'), 10 + 4 * 15);

    values.EntryCount = -2;
    std::string negative = FormatSettings(values);
    EXPECT_EQ(std::count(negative.begin(), negative.end(), '\n'), 10);
    EXPECT_NE(negative.find("\r\n-2\r\n"), std::string::npos);
}

TEST(SettingsWriter, NamesTheFirstFieldThatCannotBeStoredAsOneLine)
{
    SettingsValues values;
    values.EntryCount = 3;
    EXPECT_EQ(FindUnstorableField(values), std::nullopt);
    values.Entries[2].IconPath = "a\nb";
    values.Entries[1].ProgramPath = "x\r\ny";
    EXPECT_EQ(FindUnstorableField(values), "the program path of button 2 holds a line break");
    values.EntryCount = 1; // fields beyond the count are not written, so they do not matter
    EXPECT_EQ(FindUnstorableField(values), std::nullopt);
    values.Entries[0].Name = "\n";
    EXPECT_EQ(FindUnstorableField(values), "the name of button 1 holds a line break");
    values.Entries[0].Name = std::string(LineReader::kMaxLineLength, 'n');
    EXPECT_EQ(FindUnstorableField(values), std::nullopt);
    values.Entries[0].Name += 'n';
    EXPECT_EQ(FindUnstorableField(values), "the name of button 1 is longer than 65536 bytes");
}

} // namespace
} // namespace mastline
