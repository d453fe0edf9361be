// DroppedEntryTest.cpp: the quoting of a dropped document's path for the bar's command-line splitting, what
// each kind of dropped file becomes, and what a drop that names no usable file says.
#include "configdialog/DroppedEntry.h"

#include "configdialog/DropList.h"
#include "platform/programs/CommandLine.h"
#include "tests/configdialog/PrintEntry.h"
#include "tests/support/Fakes.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

// The path as a file address's path: blanks and quotes escaped, as a file manager sends them.
std::string QuotedPercent(const std::string& path)
{
    std::string escaped;
    for (const char c : path)
        escaped += c == ' ' ? std::string("%20") : c == '"' ? std::string("%22") : std::string(1, c);
    return escaped;
}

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

// What the dropped file is decides what the button runs: an entry and a program as they stand, anything else
// through xdg-open. Programs is asked, and nothing here looks at the disk.
TEST(EntryForDrop, EachKindOfFileBecomesItsEntry)
{
    testing::FakePrograms programs;
    programs.Described = {
        {"/apps/editor.desktop",
         {ProgramKind::DesktopEntry, "Textbearbeitung", "accessories-text-editor", {}}},
        {"/apps/nameless.desktop", {ProgramKind::DesktopEntry, "", "/icons/n.png", {}}},
        {"/bin/run tool", {ProgramKind::Executable, "run tool", {}, {}}},
        {"/home/u/notes \"v2\".txt", {ProgramKind::PlainFile, "notes \"v2\".txt", {}, {}}},
        {"/home/u/docs", {ProgramKind::Folder, "docs", {}, {}}},
        {"/home/u/pipe", {ProgramKind::Special, "pipe", {}, {}}},
        {"/home/u/old.desktop", {ProgramKind::Folder, "old.desktop", {}, {}}}, // a folder, whatever its name
    };
    struct Case {
        std::string Path;
        ButtonEntry Entry;
    };
    const std::vector<Case> cases {
        {"/apps/editor.desktop", {0, "Textbearbeitung", "accessories-text-editor", "/apps/editor.desktop"}},
        {"/apps/nameless.desktop", {0, "nameless", "/icons/n.png", "/apps/nameless.desktop"}},
        {"/bin/run tool", {0, "run tool", "", "/bin/run tool"}},
        {"/home/u/old.desktop", {0, "old.desktop", "", R"(xdg-open "/home/u/old.desktop")"}},
        {"/home/u/notes \"v2\".txt", {0, "notes \"v2\".txt", "", R"(xdg-open "/home/u/notes """v2""".txt")"}},
        {"/home/u/docs", {0, "docs", "", R"(xdg-open "/home/u/docs")"}},
        {"/home/u/pipe", {0, "pipe", "", R"(xdg-open "/home/u/pipe")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const DropResult result = EntryForDrop("file://" + QuotedPercent(c.Path) + "\r\n", 2, programs);
        ASSERT_TRUE(result.Entry) << result.Problem;
        EXPECT_EQ(*result.Entry, c.Entry);
    }
}

// An entry that cannot be read, or whose name or icon the settings file cannot hold, adds nothing.
TEST(EntryForDrop, RefusesAnEntryItCannotStore)
{
    testing::FakePrograms programs;
    programs.Described = {
        {"/apps/broken.desktop",
         {ProgramKind::DesktopEntry, "", "", "/apps/broken.desktop is not a valid desktop entry"}},
        {"/apps/two.desktop", {ProgramKind::DesktopEntry, "two\nlines", "", {}}},
        {"/apps/icon.desktop", {ProgramKind::DesktopEntry, "Icon", "a\rb", {}}},
    };
    const std::vector<std::pair<std::string, std::string>> cases {
        {"/apps/broken.desktop", "Nothing was added: /apps/broken.desktop is not a valid desktop entry."},
        {"/apps/two.desktop",
         "Nothing was added: the name or the icon of the desktop entry /apps/two.desktop "
         "holds a line break, which the settings file cannot hold."},
        {"/apps/icon.desktop",
         "Nothing was added: the name or the icon of the desktop entry /apps/icon.desktop "
         "holds a line break, which the settings file cannot hold."},
    };
    for (const auto& [path, sentence] : cases) {
        const DropResult result = EntryForDrop("file://" + path + "\r\n", 0, programs);
        EXPECT_FALSE(result.Entry) << path;
        EXPECT_EQ(result.Problem, sentence);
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
