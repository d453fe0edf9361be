// ExecLineTest.cpp: a desktop entry's Exec value to words: quoting, escapes, every field code, bad lines.
#include "readers/desktopentry/ExecLine.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

using Words = std::vector<std::string>;

TEST(ExpandExecLine, GivesTheWordsOfEveryQuotingAndFieldCode)
{
    const ExecFields fields {"utilities-terminal", "Text Editor", "/usr/share/applications/edit.desktop"};
    struct Case {
        std::string Exec;
        Words Expected;
    };
    const std::vector<Case> cases {
        {"prog", {"prog"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {"\"/opt/my app/run\" --x", {"/opt/my app/run", "--x"}},
        {R"(prog "a \"quoted\" word")", {"prog", "a \"quoted\" word"}},
        {R"(prog "\$HOME \`id\` \\")", {"prog", "$HOME `id` \\"}},
        {"prog $HOME '*' ; | &&", {"prog", "$HOME", "*", ";", "|", "&&"}}, // no shell: kept as they are
        {"prog %f", {"prog"}},
        {"prog %F %u %U", {"prog"}},
        {"prog %d %D %n %N %v %m", {"prog"}},
        {"prog --file=%f", {"prog", "--file="}},
        {"prog 100%%", {"prog", "100%"}},
        {"prog %%f", {"prog", "%f"}},
        {"prog %i", {"prog", "--icon", "utilities-terminal"}},
        {"prog %c", {"prog", "Text Editor"}},
        {"prog %k", {"prog", "/usr/share/applications/edit.desktop"}},
        {"prog --title=%c", {"prog", "--title=Text Editor"}},
    };
    for (const Case& c : cases) {
        const ExecWords words = ExpandExecLine(c.Exec, fields);
        EXPECT_EQ(words.Problem, "") << c.Exec;
        EXPECT_EQ(words.Words, c.Expected) << c.Exec;
    }
}

// A name or file with quotes, blanks or a dollar sign stays one word: it is quoted before the split.
TEST(ExpandExecLine, KeepsEachFieldValueOneWordWhateverItHolds)
{
    const ExecFields fields {"", "It's \"a\" $name `x`", "/data/my apps/it's.desktop"};
    EXPECT_EQ(ExpandExecLine("prog %c %k %i", fields).Words,
              (Words {"prog", "It's \"a\" $name `x`", "/data/my apps/it's.desktop"}));
}

TEST(ExpandExecLine, RefusesBadLinesWithAReason)
{
    struct Case {
        std::string Exec;
        std::string Problem;
    };
    const std::vector<Case> cases {
        {"prog %z", "it holds the unknown field code %z"},
        {"prog 100%", "it ends in a lone %, which should be written %%"},
        {"prog \"open", "its words cannot be read"},
        {"prog 'open", "its words cannot be read"},
        {"", "it names no program"},
        {"   %f %U ", "it names no program"},
        {std::string("prog\0x", 6), "it holds a NUL character"},
    };
    for (const Case& c : cases) {
        const ExecWords words = ExpandExecLine(c.Exec, {"icon", "Name", "/a.desktop"});
        EXPECT_EQ(words.Problem.substr(0, c.Problem.size()), c.Problem) << c.Exec;
        EXPECT_TRUE(words.Words.empty()) << c.Exec;
    }
}

std::string Repeated(std::string_view text, std::size_t count)
{
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// A few bytes of Exec may stand for gigabytes: the expanded line is bounded, and its size is reckoned
// before anything is made. Each %c of a 1 KiB name gives 1027 bytes with its blank (the name quoted).
TEST(ExpandExecLine, RefusesALineThatWouldExpandBeyondTheLimit)
{
    const ExecFields fields {"icon", std::string(1024, 'n'), "/a.desktop"};
    const ExecFields hugeFile {"", "", std::string(kExecLineByteLimit + 1, 'k')};
    const std::size_t limit = kExecLineByteLimit;
    struct Case {
        std::string Label;
        std::string Exec;
        const ExecFields& Fields;
        std::size_t Words; // 0: refused
    };
    const std::vector<Case> cases {
        {"plain text at the limit", "p " + std::string(limit - 2, 'x'), fields, 2},
        {"plain text over it", "p " + std::string(limit - 1, 'x'), fields, 0},
        {"%% counts once", "p " + Repeated("%%", limit - 2), fields, 2},
        {"127 names", "prog" + Repeated(" %c", 127), fields, 128},
        {"128 names", "prog" + Repeated(" %c", 128), fields, 0},
        {"the size is told before a later unknown code", "prog" + Repeated(" %c", 128) + " %z", fields, 0},
        {"the many names of a hostile entry", "prog" + Repeated(" %c", 20000), fields, 0},
        {"a file name larger than the limit", "prog %k", hugeFile, 0},
    };
    for (const Case& c : cases) {
        const ExecWords words = ExpandExecLine(c.Exec, c.Fields);
        EXPECT_EQ(words.Words.size(), c.Words) << c.Label;
        if (c.Words == 0) {
            EXPECT_EQ(
                words.Problem,
                "with its field codes expanded it is over 128 KiB long, more than a command line may hold")
                << c.Label;
        }
    }
}

} // namespace
} // namespace mastline
