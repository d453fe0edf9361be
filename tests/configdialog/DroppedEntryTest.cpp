// DroppedEntryTest.cpp: the quoting of a dropped document's path for the bar's command-line splitting, and
// what a drop that names no usable file says.
#include "configdialog/DroppedEntry.h"

#include "configdialog/DropList.h"
#include "platform/programs/CommandLine.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

// Whatever the path holds, xdg-open gets it back as its one argument.
TEST(QuotedForCommandLine, SurvivesTheBarsSplittingWhateverThePathHolds)
{
    for (const std::string path :
         {"/home/u/plain.txt", "/home/u/two words.pdf", "/home/u/\"quoted\".txt", "/home/u/end quote\"",
          "/\"", "/a\"\"b", "/a\"\"\"b", "/tab\there", "/caf\xc3\xa9 \xff.odt", "/x\\y", "/$HOME;*|&"}) {
        const SplitWords split = SplitCommandLine("xdg-open " + QuotedForCommandLine(path));
        EXPECT_FALSE(split.UnclosedQuote) << path;
        EXPECT_EQ(split.Words, (std::vector<std::string> {"xdg-open", path})) << path;
    }
}

TEST(EntryForDrop, RefusesAPathTheSettingsFileCannotHold)
{
    const DropResult result = EntryForDrop("file:///home/u/line%0Abreak.txt\r\n", 0, testing::FakePrograms());
    EXPECT_FALSE(result.Entry);
    EXPECT_EQ(result.Problem, "Nothing was added: the path of the dropped file holds a line break, which the "
                              "settings file cannot hold.");
}

// The reader's sentence reaches the user as it is; only a list with no sentence of its own gets the general
// one.
TEST(EntryForDrop, SaysWhyTheListGaveNoFile)
{
    struct Case {
        std::string List;
        std::string Sentence;
    };
    const std::vector<Case> cases {
        {"file://\r\n",
         "Nothing was added: file:// names no file. Drop a program, a desktop entry or a document."},
        {"file:///a%00\r\n", "Nothing was added: the path of the dropped file holds a NUL byte, which the "
                             "settings file cannot hold."},
        {"file://elsewhere.invalid/a\r\n",
         "Nothing was added: file://elsewhere.invalid/a is not a file on this "
         "computer. Drop a program, a desktop entry or a document."},
        {"# nothing\r\n",
         "Nothing was added: the drop held no file. Drop a program, a desktop entry or a document."},
        {std::string(kMaxListBytes + 1, '#'),
         "Nothing was added: the drop's list of files is longer than 1 MiB. "
         "Drop the one file that the button is for."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List.substr(0, 40));
        const DropResult result = EntryForDrop(c.List, 3, testing::FakePrograms());
        EXPECT_FALSE(result.Entry);
        EXPECT_EQ(result.Problem, c.Sentence);
    }
}

} // namespace
} // namespace mastline
