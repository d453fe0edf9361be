// DesktopEntryTest.cpp: reading desktop entries and the commands they give, on fixture files.
#include "platform/programs/DesktopEntry.h"

#include "platform/programs/DesktopEntryCommand.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mastline {
namespace {

using testing::ScopedVariable;
using testing::TempDir;

TEST(ParseDesktopEntry, TakesTheNameInTheUsersLanguageAndTheKeysEscapesUndone)
{
    const std::string text = "# comment\n"
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Calculator\n"
                             "Name[de]=Rechner\n"
                             "Name[pt_BR]=Calculadora\n"
                             "Icon=accessories-calculator\n"
                             "Exec=calc --mode\\sbasic %U\n"
                             "Path=/tmp\n"
                             "Terminal=true\n"
                             "StartupNotify=false\n"
                             "StartupWMClass=Calc\n"
                             "[Desktop Action New]\n"
                             "Name=Not this one\n";
    struct Case {
        std::optional<std::string> Language;
        std::string Name;
    };
    for (const Case& c : {Case {"de_DE.UTF-8", "Rechner"}, Case {"pt_BR", "Calculadora"},
                          Case {"fr_FR", "Calculator"}, Case {std::nullopt, "Calculator"}}) {
        ScopedVariable language("LANGUAGE", c.Language);
        ScopedVariable all("LC_ALL", std::nullopt);
        ScopedVariable messages("LC_MESSAGES", std::nullopt);
        ScopedVariable lang("LANG", std::nullopt);
        const DesktopEntryReading reading = ParseDesktopEntry(text, "calc.desktop");
        ASSERT_TRUE(reading.Entry) << reading.Problem;
        EXPECT_EQ(reading.Entry->Name, c.Name) << c.Language.value_or("-");
    }
    const DesktopEntry entry = *ParseDesktopEntry(text, "calc.desktop").Entry;
    EXPECT_EQ(entry.Exec, "calc --mode basic %U");
    EXPECT_EQ(entry.Icon, "accessories-calculator");
    EXPECT_EQ(entry.Path, "/tmp");
    EXPECT_TRUE(entry.Terminal);
    EXPECT_FALSE(entry.Hidden);
    EXPECT_EQ(entry.StartupNotify, false);
    EXPECT_EQ(entry.StartupWmClass, "Calc");
}

TEST(ParseDesktopEntry, AMalformedEntryIsAProblemNamingTheFileAndTheKey)
{
    struct Case {
        std::string Text;
        std::string Problem;
    };
    const std::vector<Case> cases {
        {"[Desktop Entry]\nType=Application\nthis line is no key\n",
         "bad.desktop is not a valid desktop entry ("},
        {"Type=Application\n", "bad.desktop is not a valid desktop entry ("}, // a key before any group
        {"[Other Group]\nType=Application\n",
         "bad.desktop is not a desktop entry: it has no [Desktop Entry] group"},
        {"", "bad.desktop is not a desktop entry: it has no [Desktop Entry] group"},
        {"[Desktop Entry]\nTerminal=maybe\n", "the Terminal key of bad.desktop is neither true nor false"},
        {"[Desktop Entry]\nHidden=yes\n", "the Hidden key of bad.desktop is neither true nor false"},
        {"[Desktop Entry]\nExec=prog \xff\xfe\n", "the Exec key of bad.desktop cannot be read ("},
        {"[Desktop Entry]\nExec=prog \\\"quoted\\\"\n",
         "the Exec key of bad.desktop cannot be read ("}, // \" is no key file escape
    };
    for (const Case& c : cases) {
        const DesktopEntryReading reading = ParseDesktopEntry(c.Text, "bad.desktop");
        EXPECT_FALSE(reading.Entry) << c.Text;
        EXPECT_EQ(reading.Problem.substr(0, c.Problem.size()), c.Problem) << c.Text;
    }
}

class ResolveDesktopEntryTest : public ::testing::Test {
protected:
    ResolveDesktopEntryTest()
    {
        std::filesystem::create_directories(m_dir.File("data/applications"));
        std::filesystem::create_directories(m_dir.File("bin"));
        std::filesystem::create_directories(m_dir.File("work"));
        for (const char* program : {"bin/prog", "bin/x-terminal-emulator", "work/local-tool"})
            Executable(program);
    }

    void Executable(const std::string& name) const
    {
        m_dir.Write(name, "#!/bin/sh\n");
        chmod(m_dir.File(name).c_str(), 0755);
    }

    std::string Entry(const std::string& name, const std::string& keys) const
    {
        m_dir.Write("data/applications/" + name, "[Desktop Entry]\n" + keys);
        return m_dir.File("data/applications/" + name);
    }

    EntryCommand Resolve(const std::string& program) const
    {
        return ResolveDesktopEntry(program, m_dir.File("bin"), {m_dir.File("data")});
    }

    TempDir m_dir;
};

TEST_F(ResolveDesktopEntryTest, GivesTheProgramArgumentsAndWorkingFolder)
{
    const std::string work = m_dir.File("work");
    struct Case {
        std::string Keys;
        std::string Program;
        std::vector<std::string> Arguments;
        std::string WorkingFolder;
    };
    const std::vector<Case> cases {
        {"Exec=prog --new %U\n", m_dir.File("bin/prog"), {"prog", "--new"}, ""},
        {"Exec=prog %c %i\nName=My App\nIcon=my-icon\n",
         m_dir.File("bin/prog"),
         {"prog", "My App", "--icon", "my-icon"},
         ""},
        {"Exec=prog\nPath=" + work + "\n", m_dir.File("bin/prog"), {"prog"}, work},
        {"Exec=./local-tool -x\nPath=" + work + "\n", work + "/./local-tool", {"./local-tool", "-x"}, work},
        {"Exec=prog -v\nTerminal=true\n",
         m_dir.File("bin/x-terminal-emulator"),
         {"x-terminal-emulator", "-e", "prog", "-v"},
         ""},
        {"Exec=prog\nDBusActivatable=true\n", m_dir.File("bin/prog"), {"prog"}, ""},
        {"Exec=prog\nTryExec=prog\n", m_dir.File("bin/prog"), {"prog"}, ""},
        {"Exec=prog\nTryExec=" + m_dir.File("bin/prog") + "\n", m_dir.File("bin/prog"), {"prog"}, ""},
    };
    for (const Case& c : cases) {
        const std::string file = Entry("case.desktop", "Type=Application\n" + c.Keys);
        for (const std::string& program : {file, std::string("case.desktop")}) {
            const EntryCommand command = Resolve(program);
            EXPECT_EQ(command.Problem, "") << c.Keys;
            EXPECT_EQ(command.Program, c.Program) << c.Keys;
            EXPECT_EQ(command.Arguments, c.Arguments) << c.Keys;
            EXPECT_EQ(command.WorkingFolder, c.WorkingFolder) << c.Keys;
            EXPECT_EQ(command.Entry.File, file) << c.Keys;
        }
    }
    // %k is where the entry was found.
    const std::string file = Entry("k.desktop", "Type=Application\nExec=prog %k\n");
    EXPECT_EQ(Resolve("k.desktop").Arguments, (std::vector<std::string> {"prog", file}));
}

TEST_F(ResolveDesktopEntryTest, RefusesWithASentenceNamingTheFileAndTheKey)
{
    const std::string file = m_dir.File("data/applications/case.desktop");
    struct Case {
        std::string Keys;
        std::string Problem;
    };
    const std::vector<Case> cases {
        {"Type=Application\nExec=prog\nHidden=true\n",
         file + " is hidden (its Hidden key is true), which marks the entry as deleted"},
        {"Type=Application\nExec=prog\nTryExec=not-installed\n",
         "the program that the TryExec key of " + file + " names, not-installed, is not installed"},
        {"Type=Application\nExec=prog\nTryExec=/no/such/prog\n",
         "the program that the TryExec key of " + file + " names, /no/such/prog, is not installed"},
        {"Type=Link\nURL=https://example.org\n", file + " is not an application (its Type key is Link)"},
        {"Exec=prog\n", file + " has no Type key, which a desktop entry must have"},
        {"Type=Application\nName=Nothing\n", file + " has no Exec key, so it names no program"},
        {"Type=Application\nExec=prog %q\n",
         "the Exec key of " + file + " is not valid: it holds the unknown field code %q"},
        {"Type=Application\nExec=missing-prog\n",
         "the program of " + file + " cannot be run: missing-prog was not found on the search path"},
        {"Type=Application\nExec=prog\nTerminal=true\n", ""}, // the terminal is there; removed below
    };
    for (const Case& c : cases) {
        Entry("case.desktop", c.Keys);
        const EntryCommand command = Resolve("case.desktop");
        EXPECT_EQ(command.Problem, c.Problem) << c.Keys;
        EXPECT_EQ(command.Program.empty(), !c.Problem.empty()) << c.Keys;
    }
    std::filesystem::remove(m_dir.File("bin/x-terminal-emulator"));
    EXPECT_EQ(Resolve("case.desktop").Problem,
              file + " runs in a terminal (its Terminal key is true), but x-terminal-emulator was not found "
                     "on the search path; install a terminal emulator");
    EXPECT_EQ(Resolve("absent.desktop").Problem, "no desktop entry absent.desktop was found in the "
                                                 "applications folders (" +
                                                     m_dir.File("data/applications") + ")");
    EXPECT_EQ(
        Resolve(m_dir.File("absent.desktop"))
            .Problem.rfind("the desktop entry " + m_dir.File("absent.desktop") + " cannot be opened (", 0),
        0u);
}

TEST_F(ResolveDesktopEntryTest, TellsADesktopEntryFromACommandLine)
{
    struct Case {
        std::string Program;
        bool IsEntry;
    };
    for (const Case& c : {Case {"org.gnome.Calculator.desktop", true}, Case {"/a/b c.desktop", true},
                          Case {".desktop", false}, Case {"prog file.desktop --x", false},
                          Case {"prog", false}, Case {"app.desktop ", false}})
        EXPECT_EQ(IsDesktopEntryProgram(c.Program), c.IsEntry) << c.Program;
}

TEST_F(ResolveDesktopEntryTest, YieldsTheIconOfTheEntryAButtonNames)
{
    Entry("iconic.desktop", "Type=Application\nExec=prog\nIcon=accessories-text-editor\n");
    ScopedVariable dataHome("XDG_DATA_HOME", m_dir.File("data"));
    ScopedVariable dataDirs("XDG_DATA_DIRS", m_dir.File("nothing"));
    EXPECT_EQ(DesktopEntryIcon("iconic.desktop"), "accessories-text-editor");
    EXPECT_EQ(DesktopEntryIcon(m_dir.File("data/applications/iconic.desktop")), "accessories-text-editor");
    EXPECT_EQ(DesktopEntryIcon("absent.desktop"), "");
    EXPECT_EQ(DesktopEntryIcon("prog --icon x"), "");
}

} // namespace
} // namespace mastline
