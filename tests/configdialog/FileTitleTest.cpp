// FileTitleTest.cpp: the file-title call and the 20-byte buffer rule of the Path and Icon boxes.
#include "configdialog/FileTitle.h"

#include <array>
#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(FileTitle, BoxShowsTheLastComponentOnlyWhenItFitsTwentyBytes)
{
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {"/usr/bin/abcdefghijklmnopqrs", "abcdefghijklmnopqrs"}, // 19 characters: whole
        {"/usr/bin/abcdefghijklmnopqrst", ""},                   // 20: the box stays empty
        {"/usr/bin/abcdefghijklmnopqrstuvwxyz", ""},
        {"/opt/tools/editor.tar.gz", "editor.tar.gz"}, // extension kept
        {"gimp", "gimp"},                              // no directory
        {"/usr/bin/", ""},                             // names no file
        {"", ""},
        {"/home/ann/My Programs/run me.sh", "run me.sh"},
        {"/x/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         ""}, // 20 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileTitleForBox(c.path), c.shown);
    }
}

TEST(FileTitle, CallReturnsZeroTheSizeNeededOrARejection)
{
    std::array<char, 20> buffer {};
    EXPECT_EQ(GetFileTitle("/a/nineteen-chars-long", buffer.data(), 20), 0);
    EXPECT_STREQ(buffer.data(), "nineteen-chars-long");

    buffer.fill('x');
    EXPECT_EQ(GetFileTitle("/a/twenty-characters-xy", buffer.data(), 20), 21);
    EXPECT_EQ(buffer[0], 'x'); // a title that does not fit is not written

    EXPECT_LT(GetFileTitle("", buffer.data(), 20), 0);
    EXPECT_LT(GetFileTitle("/tmp/", buffer.data(), 20), 0);
}

} // namespace
} // namespace mastline
