// FileTitleTest.cpp: the file-title call and the 20-character buffer rule of the Path and Icon boxes.
#include "configdialog/FileTitle.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(FileTitle, BoxShowsTheLastComponentOnlyWhenItFitsTwentyCharacters)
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
        // Characters, not bytes: ten two-byte letters are 20 bytes but ten characters.
        {"/x/ääääääääää", "ääääääääää"},
        {"/opt/программа-запуск", "программа-запуск"}, // 16 characters, 31 bytes
        {"/x/" + Repeat("ж", 19), Repeat("ж", 19)},
        {"/x/" + Repeat("ж", 20), ""},
        {"/x/" + Repeat("\xF0\x9F\x9A\x80", 19), Repeat("\xF0\x9F\x9A\x80", 19)}, // four-byte code points
        {"/x/" + Repeat("\xF0\x9F\x9A\x80", 20), ""},
        // Bytes that are no UTF-8 count one character each, so a long name of them stays out of the box.
        {"/x/" + Repeat("\xE9", 19), Repeat("\xE9", 19)},
        {"/x/" + Repeat("\x80", 20), ""},
        {"/x/" + Repeat("\xC0\xAF", 10), ""}, // an overlong form is two stray bytes, not one character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileTitleForBox(c.path), c.shown);
    }
}

TEST(FileTitle, CallReturnsZeroTheSizeNeededOrARejection)
{
    std::string title;
    EXPECT_EQ(GetFileTitle("/a/nineteen-chars-long", title, 20), 0);
    EXPECT_EQ(title, "nineteen-chars-long");

    title = "untouched";
    EXPECT_EQ(GetFileTitle("/a/twenty-characters-xy", title, 20), 21);
    EXPECT_EQ(GetFileTitle("/a/программа-запуск-длинная", title, 20), 25);
    EXPECT_EQ(title, "untouched"); // a title that does not fit is not written

    EXPECT_LT(GetFileTitle("", title, 20), 0);
    EXPECT_LT(GetFileTitle("/tmp/", title, 20), 0);
}

TEST(FileTitle, CharacterCountTakesEachCodePointOnce)
{
    const struct {
        std::string text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"ä", 1},
        {"программа-запуск", 16},
        {"\xE2\x82\xAC", 1},     // three bytes
        {"\xF0\x9F\x9A\x80", 1}, // four bytes
        {"\xE2\x82", 2},         // cut short: two stray bytes
        {"\xED\xA0\x80", 3},     // a surrogate is not well formed
        {"\xF4\x90\x80\x80", 4}, // past U+10FFFF
        {"a\xFF"
         "b",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CharacterCount(c.text), c.count);
    }
}

} // namespace
} // namespace mastline
