// CommandLineTest.cpp: splitting and resolution of command lines, against real files.
#include "platform/programs/CommandLine.h"

#include "tests/support/TempDir.h"

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mastline {
namespace {

using testing::TempDir;

std::vector<std::string> QtWords(const std::string& text)
{
    std::vector<std::string> words;
    for (const QString& word : QProcess::splitCommand(QString::fromStdString(text)))
        words.push_back(word.toStdString());
    return words;
}

// Our splitter keeps bytes as they are, but on ASCII text it must give exactly Qt's words.
TEST(SplitCommandLine, GivesQtsWordsAndFlagsAnUnclosedQuote)
{
    struct Case {
        std::string Text;
        bool Unclosed;
    };
    const std::vector<Case> cases {
        {"prog a b", false},
        {"  prog \t a\n\nb  ", false},
        {"\"my prog\" \"two words\" x", false},
        {"a\"b c\"d", false},
        {"say \"\"\"quoted\"\"\"", false},
        {"a \"\"\" b", false},
        {"\"\"", false},
        {"a \"\" b", false},
        {"\"a\"\"b\"", false},
        {"x\"\"\"y\"\"\"z", false},
        {"\"\"\"a", false},
        {"back\\slash \"c:\\dir\\\"", false},
        {"\"unclosed", true},
        {"prog \"two words", true},
        {"\"abc\"\"", true},
        {"\"\"\"\"a", true},
    };
    for (const Case& c : cases) {
        SplitWords split = SplitCommandLine(c.Text);
        EXPECT_EQ(split.Words, QtWords(c.Text)) << c.Text;
        EXPECT_EQ(split.UnclosedQuote, c.Unclosed) << c.Text;
    }
}

TEST(SplitCommandLine, KeepsBytesThatAreNotUtf8)
{
    SplitWords split = SplitCommandLine("prog caf\xe9 \"\xff\xfe x\"");
    EXPECT_EQ(split.Words, (std::vector<std::string> {"prog", "caf\xe9", "\xff\xfe x"}));
}

class ResolveCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.File("x"));
        std::filesystem::create_directories(m_dir.File("bin"));
        std::filesystem::create_directories(m_dir.File("folder"));
        Executable("x/my prog");
        Executable("bin/tool");
        m_dir.Write("notes.txt", "text\n");
        m_dir.Write("x/my notes.txt", "text\n");
    }
    void Executable(const std::string& name, mode_t mode = 0755)
    {
        m_dir.Write(name, "#!/bin/sh\n");
        chmod(m_dir.File(name).c_str(), mode);
    }
    std::string Path(const std::string& name) const { return m_dir.File(name); }
    std::string SearchPath() const { return Path("bin"); }

    TempDir m_dir;
};

TEST_F(ResolveCommandLineTest, ResolvesProgramsAndArguments)
{
    struct Case {
        std::string Text;
        std::string Program;
        std::vector<std::string> Arguments;
    };
    const std::string myProg = Path("x/my prog");
    const std::string tool = Path("bin/tool");
    const std::vector<Case> cases {
        {myProg, myProg, {myProg}}, // a path with blanks, unquoted
        {"\"" + myProg + "\" --flag \"two words\"", myProg, {myProg, "--flag", "two words"}},
        {"tool a b", tool, {"tool", "a", "b"}}, // a bare name on the search path
        {tool, tool, {tool}},                   // an absolute path
        {"  tool   -x  ", tool, {"tool", "-x"}},
        {"tool ; rm -rf / | cat > out $HOME *",
         tool,
         {"tool", ";", "rm", "-rf", "/", "|", "cat", ">", "out", "$HOME", "*"}},
    };
    for (const Case& c : cases) {
        ResolvedCommand resolved = ResolveCommandLine(c.Text, SearchPath());
        EXPECT_EQ(resolved.Problem, "") << c.Text;
        EXPECT_EQ(resolved.Program, c.Program) << c.Text;
        EXPECT_EQ(resolved.Arguments, c.Arguments) << c.Text;
    }
}

TEST_F(ResolveCommandLineTest, NamesTheProblemOfWhatCannotRun)
{
    struct Case {
        std::string Text;
        std::string Problem;
    };
    const std::vector<Case> cases {
        {"", "the command line is empty"},
        {" \t \n", "the command line is empty"},
        {"\"tool a", "a double quote in the command line is not closed"},
        {"\"\" \"\"", "the command line names no program"},
        {std::string("tool\0x", 6), "the command line contains a NUL character"},
        {Path("folder"), Path("folder") + " is a folder, not a program"},
        {Path("notes.txt"), Path("notes.txt") + " is not executable (it lacks the permission to run)"},
        // An existing file with blanks is the program, so its own problem is named, not that of "my".
        {Path("x/my notes.txt"),
         Path("x/my notes.txt") + " is not executable (it lacks the permission to run)"},
        {Path("x/my prog") + " --x", Path("x/my") + " does not exist"},
        {Path("notes.txt/inner"), Path("notes.txt/inner") + " does not exist"},
        {"missing-tool --x", "missing-tool was not found on the search path"},
        {"x/my", "x/my does not exist"}, // a relative path is not looked up on the search path
    };
    for (const Case& c : cases) {
        ResolvedCommand resolved = ResolveCommandLine(c.Text, SearchPath());
        EXPECT_EQ(resolved.Problem, c.Problem) << c.Text;
        EXPECT_EQ(resolved.Program, "") << c.Text;
        EXPECT_TRUE(resolved.Arguments.empty()) << c.Text;
    }
}

TEST_F(ResolveCommandLineTest, SearchTakesTheFirstExecutableRegularFile)
{
    for (const char* folder : {"a", "b", "c", "d"})
        std::filesystem::create_directories(Path(folder));
    m_dir.Write("a/tool", "not executable\n");           // a plain file is skipped
    std::filesystem::create_directories(Path("b/tool")); // so is a folder
    Executable("c/tool");
    Executable("d/tool");
    const std::string searchPath =
        Path("missing") + ":" + Path("a") + ":" + Path("b") + ":" + Path("c") + ":" + Path("d");
    EXPECT_EQ(FindOnSearchPath("tool", searchPath), Path("c/tool"));
    EXPECT_EQ(ResolveCommandLine("tool", searchPath).Program, Path("c/tool"));
    EXPECT_EQ(FindOnSearchPath("tool", Path("a") + ":" + Path("b")), "");
}

TEST_F(ResolveCommandLineTest, AnEmptySearchPathEntryIsTheCurrentFolder)
{
    testing::CurrentDirGuard inside(Path("bin"));
    EXPECT_EQ(FindOnSearchPath("tool", Path("x") + "::"), "./tool");
    EXPECT_EQ(FindOnSearchPath("tool", Path("x")), "");
}

} // namespace
} // namespace mastline
