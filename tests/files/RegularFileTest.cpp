// RegularFileTest.cpp: the one open and read of outside files: what it refuses, without waiting, and why.
#include "platform/files/RegularFile.h"

#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace mastline {
namespace {

TEST(RegularFile, ReadsTheWholeOfARegularFileWithinItsBound)
{
    testing::TempDir dir;
    dir.Write("small", "0123456789");
    const RegularFileReading read = ReadRegularFile(dir.File("small"), 10);
    ASSERT_TRUE(read.Bytes);
    EXPECT_EQ(*read.Bytes, "0123456789");
}

TEST(RegularFile, RefusesWhatIsNotARegularFileOrTooLargeWithoutWaiting)
{
    testing::TempDir dir;
    dir.Write("small", "0123456789");
    std::filesystem::create_directory(dir.File("folder"));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0); // opening it would wait for a writer
    struct Case {
        std::string Path;
        std::int64_t Bound;
        RegularFileFault::Kind Expected;
        int ErrorNumber;
    };
    const std::vector<Case> cases {
        {dir.File("missing"), 100, RegularFileFault::Kind::CannotOpen, ENOENT},
        {dir.File("folder"), 100, RegularFileFault::Kind::NotRegularFile, 0},
        {dir.File("fifo"), 100, RegularFileFault::Kind::NotRegularFile, 0},
        {"/dev/null", 100, RegularFileFault::Kind::NotRegularFile, 0},
        {dir.File("small"), 9, RegularFileFault::Kind::TooLarge, 0},
        {dir.File("small/below"), 100, RegularFileFault::Kind::CannotOpen, ENOTDIR},
    };
    for (const Case& c : cases) {
        const RegularFileReading read = ReadRegularFile(c.Path, c.Bound);
        EXPECT_FALSE(read.Bytes) << c.Path;
        EXPECT_EQ(read.Fault.What, c.Expected) << c.Path;
        EXPECT_EQ(read.Fault.ErrorNumber, c.ErrorNumber) << c.Path;
    }
}

TEST(RegularFile, AnOpenFileKeepsWhatFstatSawAndItsDescriptorCanBeTaken)
{
    testing::TempDir dir;
    dir.Write("small", "abc");
    RegularFileOpening opened = OpenRegularFile(dir.File("small"));
    ASSERT_TRUE(opened.File);
    EXPECT_EQ(opened.File->Size(), 3);
    EXPECT_TRUE(S_ISREG(opened.File->Status().st_mode));
    std::string bytes;
    EXPECT_FALSE(ReadToEnd(*opened.File, bytes, 3));
    EXPECT_EQ(bytes, "abc");
    const int descriptor = opened.File->Release();
    EXPECT_GE(descriptor, 0);
    EXPECT_EQ(opened.File->Descriptor(), -1);
    EXPECT_EQ(::close(descriptor), 0) << "the descriptor was not closed by the file object";
}

} // namespace
} // namespace mastline
