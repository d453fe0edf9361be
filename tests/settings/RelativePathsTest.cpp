// RelativePathsTest.cpp: relative icon and program paths count from the settings folder, whatever the
// current directory holds.
#include "settings/RelativePaths.h"

#include "platform/programs/CommandLine.h"
#include "platform/programs/PosixPrograms.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mastline {
namespace {

using testing::CurrentDirGuard;
using testing::TempDir;

// A settings folder whose name has a blank and a quote, and a start folder holding the same names, so that
// a lookup in the wrong one, or a folder split at its blank, shows.
class RelativePathsTest : public ::testing::Test {
protected:
    RelativePathsTest()
    {
        std::filesystem::create_directories(Folder + "/icons");
        std::filesystem::create_directories(Folder + "/bin/my tools");
        std::filesystem::create_directories(m_start.File("icons"));
        m_start.Write("icons/fonts.ico", "icon");
        m_start.Write("fonts.ico", "icon");
        WriteProgram(m_start.File("bin/tool"));
        WriteProgram(Folder + "/bin/tool");
        WriteProgram(Folder + "/bin/my tools/run me");
        WriteProgram(Folder + "/app.desktop");
    }
    static void WriteProgram(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        ::chmod(path.c_str(), 0755);
    }

    TempDir m_settings;
    TempDir m_start;
    const std::string Folder {m_settings.File("my \"settings\"")};
    CurrentDirGuard m_inStart {m_start.Path()};
    const PosixPrograms Disk {}; // what stands in the folders, as the bar asks it
};

TEST_F(RelativePathsTest, IconPathsCountFromTheSettingsFolder)
{
    m_settings.Write("my \"settings\"/icons/fonts.ico", "icon");
    m_settings.Write("my \"settings\"/fonts.ico", "icon");
    const struct {
        std::string Written, Taken;
    } cases[] = {
        {"icons/fonts.ico", Folder + "/icons/fonts.ico"},
        {"./icons/missing.ico", Folder + "/./icons/missing.ico"}, // its load names the file it looked for
        {"fonts.ico", Folder + "/fonts.ico"},                     // a file beats an icon name
        {"utilities-terminal", "utilities-terminal"},             // no such file: an icon name
        {"/usr/share/pixmaps/debian-logo.png", "/usr/share/pixmaps/debian-logo.png"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IconPathIn(Folder, c.Written, Disk), c.Taken) << c.Written;
    EXPECT_EQ(IconPathIn("", "icons/fonts.ico", Disk), "icons/fonts.ico") << "no folder: as written";
    EXPECT_EQ(IconPathIn("/", "icons/x.png", Disk), "/icons/x.png");
}

TEST_F(RelativePathsTest, CommandLinesNamingRelativePathsStartTheFolderFiles)
{
    const struct {
        std::string Written;
        std::vector<std::string> Words; // what the rewritten line splits into
    } cases[] = {
        {"bin/tool", {Folder + "/bin/tool"}},
        {"bin/tool --flag \"two words\" \"\"\"q\"\"\"",
         {Folder + "/bin/tool", "--flag", "two words", "\"q\""}},
        {"\"bin/my tools/run me\" x", {Folder + "/bin/my tools/run me", "x"}},
        {"bin/my tools/run me", {Folder + "/bin/my tools/run me"}}, // a whole-line path, blanks unquoted
        {"./bin/missing a", {Folder + "/./bin/missing", "a"}},      // its start says which file is missing
    };
    for (const auto& c : cases) {
        const std::string line = CommandLineIn(Folder, c.Written, Disk);
        const SplitWords split = SplitCommandLine(line);
        EXPECT_FALSE(split.UnclosedQuote) << line;
        // A whole-line path stays one file with its blanks: the resolution takes the line whole.
        const std::vector<std::string> words =
            std::filesystem::exists(line) ? std::vector<std::string> {line} : split.Words;
        EXPECT_EQ(words, c.Words) << c.Written << " became " << line;
    }
    const ResolvedCommand resolved =
        ResolveCommandLine(CommandLineIn(Folder, "bin/tool -v", Disk), "/nowhere");
    EXPECT_EQ(resolved.Problem, "");
    EXPECT_EQ(resolved.Program, Folder + "/bin/tool");
    EXPECT_EQ(resolved.Arguments, (std::vector<std::string> {Folder + "/bin/tool", "-v"}));
}

TEST_F(RelativePathsTest, OtherCommandLinesStayAsWritten)
{
    const std::string unchanged[] = {
        "xdg-open /usr/share/doc", // a bare word is looked up on the search path
        "xfontsel",
        "/usr/bin/xterm -e bin/tool", // only the first word is the program
        "/opt/My App/run",
        "bin/tool \"unclosed", // its start reports the quote
        "",
        "   ",
        "org.gnome.Calculator.desktop", // a desktop file id
        "/usr/share/applications/a.desktop",
    };
    for (const std::string& line : unchanged)
        EXPECT_EQ(CommandLineIn(Folder, line, Disk), line) << line;
    EXPECT_EQ(CommandLineIn(Folder, "app.desktop", Disk), "app.desktop") << "an id without '/' is looked up";
    EXPECT_EQ(CommandLineIn(Folder, "./app.desktop", Disk), Folder + "/./app.desktop")
        << "taken whole, unsplit";
    EXPECT_EQ(CommandLineIn("", "bin/tool", Disk), "bin/tool");
}

// Whatever Programs says stands in the folder counts as there, a folder and a FIFO too; only nothing leaves
// a bare icon name for the themes and a whole line to be split. The disk is not looked at.
TEST(RelativePathsAskPrograms, AnythingButNothingInTheFolderCounts)
{
    const std::string folder = "/settings";
    testing::FakePrograms programs;
    const struct {
        ProgramKind Kind;
        bool There;
    } kinds[] = {
        {ProgramKind::PlainFile, true}, {ProgramKind::Executable, true}, {ProgramKind::DesktopEntry, true},
        {ProgramKind::Folder, true},    {ProgramKind::Special, true},    {ProgramKind::Missing, false},
    };
    for (const auto& k : kinds) {
        programs.Described["/settings/fonts.ico"] = {k.Kind, "fonts.ico", {}, {}};
        programs.Described["/settings/my tool/run me"] = {k.Kind, "run me", {}, {}};
        SCOPED_TRACE(static_cast<int>(k.Kind));
        EXPECT_EQ(IconPathIn(folder, "fonts.ico", programs), k.There ? "/settings/fonts.ico" : "fonts.ico");
        EXPECT_EQ(CommandLineIn(folder, "my tool/run me", programs),
                  k.There ? "/settings/my tool/run me" : "my tool/run me"); // "my" is a bare word
    }
}

// Every word of blanks, quotes and letters up to four long, beside another, splits back unchanged.
TEST(QuoteForCommandLine, EveryWordSplitsBackWhole)
{
    const std::string alphabet = "a \"\t";
    std::vector<std::string> words {""};
    for (std::size_t length = 0, from = 0; length < 4; ++length) {
        const std::size_t to = words.size();
        for (std::size_t i = from; i < to; ++i)
            for (const char c : alphabet)
                words.push_back(words[i] + c);
        from = to;
    }
    for (const std::string& word : words) {
        if (word.empty())
            continue;
        for (const std::string& other : {std::string("b"), std::string("\" x"), word}) {
            const std::string line = QuoteForCommandLine(word) + " " + QuoteForCommandLine(other);
            const SplitWords split = SplitCommandLine(line);
            EXPECT_FALSE(split.UnclosedQuote) << line;
            EXPECT_EQ(split.Words, (std::vector<std::string> {word, other})) << "[" << line << "]";
        }
    }
    EXPECT_EQ(QuoteForCommandLine("/usr/bin/plain"), "/usr/bin/plain");
}

} // namespace
} // namespace mastline
