// ExecLineTest.cpp: a desktop entry's Exec value to words: quoting, escapes, every field code, bad lines.
#include "platform/programs/ExecLine.h"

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

} // namespace
} // namespace mastline
