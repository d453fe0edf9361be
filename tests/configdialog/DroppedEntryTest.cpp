// DroppedEntryTest.cpp: the quoting of a dropped document's path for the bar's command-line splitting.
#include "configdialog/DroppedEntry.h"

#include "platform/programs/CommandLine.h"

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
    const DropResult result = EntryForDrop({"/home/u/line\nbreak.txt"}, {}, 0);
    EXPECT_FALSE(result.Entry);
    EXPECT_EQ(result.Problem, "Nothing was added: the path of the dropped file holds a line break, which the "
                              "settings file cannot hold.");
}

} // namespace
} // namespace mastline
