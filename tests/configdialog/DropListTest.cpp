// DropListTest.cpp: the text/uri-list reader on the addresses that sources really send, and on hostile ones.
#include "configdialog/DropList.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

using namespace std::string_literals;

const std::string kAdvice = " Drop a program, a desktop entry or a document.";
const std::string kNulSentence =
    "Nothing was added: the path of the dropped file holds a NUL byte, which the settings file cannot hold.";
const std::string kBreakSentence =
    "Nothing was added: the path of the dropped file holds a line break, which "
    "the settings file cannot hold.";

std::string NotHere(const std::string& address)
{
    return "Nothing was added: " + address + " is not a file on this computer." + kAdvice;
}
std::string NoFile(const std::string& address)
{
    return "Nothing was added: " + address + " names no file." + kAdvice;
}

TEST(ReadDropList, TakesLocalFilesAsTheirBytesAndRefusesWhatNamesNoFileHere)
{
    struct Case {
        std::string List;
        std::vector<std::string> LocalFiles;
        std::string Refusal; // of the first address that gave no file
    };
    const std::vector<Case> cases {
        // Percent escapes are bytes, not characters: a Latin-1 name stays the file it names.
        {"file:///home/u/caf%E9.txt\r\n", {"/home/u/caf\xe9.txt"}, ""},
        {"file:///home/u/caf%C3%A9%20x.txt\r\n", {"/home/u/caf\xc3\xa9 x.txt"}, ""},
        {"file:///a%2fb%2F%25%7e\r\n", {"/a/b/%~"}, ""},
        // Sloppy sources: a "%" without two hex digits, raw blanks and raw UTF-8 are kept as they stand.
        {"file:///100%.txt\r\nfile:///x%4\r\nfile:///%zz\r\n", {"/100%.txt", "/x%4", "/%zz"}, ""},
        {"file:///two words \xc3\xa9\r\n", {"/two words \xc3\xa9"}, ""},
        // The hosts that are this computer, in any letter case, and the one-slash form.
        {"file://localhost/home/u/x\r\n", {"/home/u/x"}, ""},
        {"FILE://LocalHost/home/u/x\r\n", {"/home/u/x"}, ""},
        {"file://MyBox/home/u/x\r\n", {"/home/u/x"}, ""},
        {"file:/home/u/x\r\n", {"/home/u/x"}, ""},
        {"file:////srv/x\r\n", {"//srv/x"}, ""},
        {"file:///a?query=1#part\r\n", {"/a"}, ""},
        // Comments, empty lines, LF alone and no line end at all.
        {"# from a file manager\r\nfile:///a\r\n\r\nfile:///b\nfile:///c", {"/a", "/b", "/c"}, ""},
        {"", {}, ""},
        {"#only a comment\r\n", {}, ""},
        // Not here.
        {"file://otherhost/home/u/x\r\n", {}, NotHere("file://otherhost/home/u/x")},
        {"file://mybox.example/x\r\n", {}, NotHere("file://mybox.example/x")},
        {"https://example.org/page\r\nfile:///a\r\n", {"/a"}, NotHere("https://example.org/page")},
        {"no scheme at all\r\n", {}, NotHere("no scheme at all")},
        // No path.
        {"file://\r\n", {}, NoFile("file://")},
        {"file:\r\n", {}, NoFile("file:")},
        {"file://localhost\r\n", {}, NoFile("file://localhost")},
        {"file://localhost?x\r\n", {}, NoFile("file://localhost?x")},
        {"file:relative/x\r\n", {}, NoFile("file:relative/x")},
        // What the settings file cannot hold, escaped or raw; the next address is still taken.
        {"file:///a%00b\r\nfile:///c\r\n", {"/c"}, kNulSentence},
        {"file:///a\0b\r\n"s, {}, kNulSentence},
        {"file:///a%0Ab\r\n", {}, kBreakSentence},
        {"file:///a%0db\r\n", {}, kBreakSentence},
        {"file:///a\rb\r\n", {}, kBreakSentence},
        // A sentence shows neither control bytes nor a whole long address.
        {"https://x/\x1b[31m\r\n", {}, NotHere("https://x/?[31m")},
        {"https://x/" + std::string(200, 'a'), {}, NotHere("https://x/" + std::string(110, 'a') + "...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List.substr(0, 80));
        const DropList list = ReadDropList(c.List, "mybox");
        EXPECT_EQ(list.LocalFiles, c.LocalFiles);
        EXPECT_EQ(list.Refusal, c.Refusal);
        EXPECT_EQ(list.Problem, "");
    }
}

TEST(ReadDropList, WithoutAHostNameOnlyTheEmptyHostAndLocalhostAreHere)
{
    EXPECT_EQ(ReadDropList("file://localhost/a\r\nfile:///b\r\n", "").LocalFiles,
              (std::vector<std::string> {"/a", "/b"}));
    EXPECT_EQ(ReadDropList("file:///x\r\n", "").Refusal, "");
    EXPECT_EQ(ReadDropList("file://mybox/a\r\n", "").Refusal, NotHere("file://mybox/a"));
}

TEST(ReadDropList, KeepsToItsBoundsAndSaysSoBeyondThem)
{
    const auto lines = [](std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i)
            list += "file:///f" + std::to_string(i) + "\r\n";
        return list;
    };
    const std::string longestPath = "/" + std::string(kMaxPathBytes - 1, 'p');
    std::string escapedLongestPath;
    for (const char c : longestPath)
        escapedLongestPath += c == '/' ? "/" : "%70";
    const std::string tooLongPath =
        "Nothing was added: the path of the dropped file is longer than 4095 bytes, more than this system "
        "allows.";
    const std::string tooLongAddress = "Nothing was added: the drop held an address longer than 16384 bytes, "
                                       "which no file's path needs." +
                                       kAdvice;
    const std::string tooMany =
        "Nothing was added: the drop held more than 4096 files. Drop the one file that the button is for.";
    const std::string tooLong =
        "Nothing was added: the drop's list of files is longer than 1 MiB. Drop the one file that the button "
        "is for.";
    struct Case {
        std::string Name;
        std::string List;
        std::size_t LocalFiles;
        std::string Refusal;
        std::string Problem;
    };
    const std::vector<Case> cases {
        {"the longest path", "file://" + longestPath, 1, "", ""},
        {"the longest path, every byte escaped", "file://" + escapedLongestPath, 1, "", ""},
        {"a path one byte longer", "file://" + longestPath + "p", 0, tooLongPath, ""},
        {"the longest address", "file:///" + std::string(kMaxAddressBytes - 8, 'a'), 0, tooLongPath, ""},
        {"an address one byte longer", "file:///" + std::string(kMaxAddressBytes - 7, 'a') + "\r\nfile:///b",
         1, tooLongAddress, ""},
        {"the most addresses", lines(kMaxAddresses) + "# a comment is no address\r\n", kMaxAddresses, "", ""},
        {"one address more", lines(kMaxAddresses + 1), 0, "", tooMany},
        {"the longest list", "#" + std::string(kMaxListBytes - 11, 'c') + "\nfile:///a", 1, "", ""},
        {"one byte more", "#" + std::string(kMaxListBytes - 10, 'c') + "\nfile:///a", 0, "", tooLong},
        {"one address of 8 MiB", "file:///" + std::string(std::size_t {8} * 1024 * 1024, 'a'), 0, "",
         tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DropList list = ReadDropList(c.List, "");
        EXPECT_EQ(list.LocalFiles.size(), c.LocalFiles);
        EXPECT_EQ(list.Refusal, c.Refusal);
        EXPECT_EQ(list.Problem, c.Problem);
    }
}

} // namespace
} // namespace mastline
