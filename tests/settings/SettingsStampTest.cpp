// SettingsStampTest.cpp: the stamp of a settings file: what LoadSettings records matches a later look at
// the same file, and any other bytes, a missing file or a strange one give another stamp.
#include "settings/SettingsStamp.h"

#include "platform/files/PosixFiles.h"
#include "settings/SettingsFile.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace mastline {
namespace {

const std::string kOneEntry =
    "*VERSION 2*\r\n*TEXTURE*\r\nFlat\r\n*NUMENTRIES*\r\n1\r\n*STARTUPSTATE*\r\n0\r\n"
    "*YOURIQ*\r\n0\r\n*Begin*\r\n1\r\nTerminal\r\n\r\nxterm\r\n";

class SettingsStampTest : public ::testing::Test {
protected:
    SettingsStampTest() { model.ButtonSize = 960; }
    std::string Path() const { return dir.File(kSettingsFileName); }
    LoadResult Load()
    {
        const SettingsContext context {.Reporter = report,
                                       .ScreenHeightTwips = [] { return 768 * 15; },
                                       .CurrentDirectory = [this] { return dir.Path(); },
                                       .FileService = files,
                                       .ReadStamp = &read};
        return LoadSettings(model, 1, context, BarLayouts {});
    }

    testing::TempDir dir;
    testing::FakeReport report;
    PosixFiles files;
    BarModel model;
    SettingsStamp read;
};

// The reader stops after the last record; what lies beyond it still counts, since a save would lose it.
TEST_F(SettingsStampTest, TheReadingStampsTheWholeFileAsALaterLookDoes)
{
    const std::string text =
        kOneEntry + std::string(std::size_t {100} * 1024, 'x') + "\r\nnotes kept by hand\r\n";
    dir.Write(kSettingsFileName, text);
    ASSERT_EQ(Load(), LoadResult::Read);
    EXPECT_EQ(read, StampOfBytes(text));
    EXPECT_EQ(read, StampOfFile(Path(), files));
    EXPECT_EQ(read.Size, text.size());

    dir.Write(kSettingsFileName,
              kOneEntry + std::string(std::size_t {100} * 1024, 'x') + "\r\nnotes kept by hand!\r\n");
    EXPECT_NE(read, StampOfFile(Path(), files)) << "a byte more past the records";
}

TEST_F(SettingsStampTest, OneByteChangedOrMovedGivesAnotherStamp)
{
    const SettingsStamp stamp = StampOfBytes(kOneEntry);
    for (std::size_t at : {std::size_t {0}, kOneEntry.size() / 2, kOneEntry.size() - 1}) {
        std::string changed = kOneEntry;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_NE(StampOfBytes(changed), stamp) << "byte " << at;
    }
    std::string swapped = kOneEntry;
    std::swap(swapped[0], swapped[1]);
    EXPECT_NE(StampOfBytes(swapped), stamp);
    EXPECT_EQ(StampOfBytes(std::string(kOneEntry)), stamp);
}

TEST_F(SettingsStampTest, AFirstStartStampsTheFileMissingAndAFailureLeavesTheStamp)
{
    ASSERT_EQ(Load(), LoadResult::FirstStart);
    EXPECT_EQ(read.What, SettingsStamp::Kind::Missing);
    EXPECT_EQ(read, StampOfFile(Path(), files));

    read = StampOfBytes("before");
    dir.Write(kSettingsFileName, "*VERSION 2*\r\n");
    ASSERT_EQ(Load(), LoadResult::Failed);
    EXPECT_EQ(read, StampOfBytes("before"));
}

TEST_F(SettingsStampTest, WhatCannotBeReadIsNeitherMissingNorAFilesBytes)
{
    ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
    const SettingsStamp fifo = StampOfFile(Path(), files);
    EXPECT_EQ(fifo.What, SettingsStamp::Kind::Unreadable);
    std::filesystem::remove(Path());
    std::filesystem::create_symlink(Path(), Path());
    const SettingsStamp loop = StampOfFile(Path(), files);
    EXPECT_EQ(loop.What, SettingsStamp::Kind::Unreadable);
    EXPECT_NE(loop, fifo) << "the problem is part of the stamp";
    EXPECT_NE(loop, SettingsStamp {}) << "nor is it the stamp of nothing read yet";
}

TEST_F(SettingsStampTest, BytesPastTheBoundAreNotLookedAt)
{
    StampMaker maker;
    maker.Add(std::string(kMaxStampedBytes - 1, 'a'));
    EXPECT_FALSE(maker.Full());
    maker.Add("bc");
    EXPECT_TRUE(maker.Full());
    const SettingsStamp full = maker.Stamp();
    EXPECT_EQ(full.Size, kMaxStampedBytes);
    maker.Add("more");
    EXPECT_EQ(maker.Stamp(), full);
}

} // namespace
} // namespace mastline
