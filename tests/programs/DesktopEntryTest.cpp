// DesktopEntryTest.cpp: reading desktop entries and the commands they give, on fixture files.
#include "readers/desktopentry/DesktopEntry.h"

#include "platform/programs/DesktopEntryCommand.h"
#include "platform/programs/PosixPrograms.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace mastline {
namespace {

using testing::ScopedVariable;
using testing::TempDir;

TEST(ParseDesktopEntry, TakesTheKeysWithTheirEscapesUndone)
{
    const std::string text = "# comment\n"
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Calculator\n"
                             "Icon=accessories-calculator\n"
                             "Exec=calc --mode\\sbasic %U\n"
                             "Path=/tmp\n"
                             "Terminal=true\n"
                             "StartupNotify=false\n"
                             "StartupWMClass=Calc\n"
                             "URL=https://example.org/a\\sb\n"
                             "[Desktop Action New]\n"
                             "Name=Not this one\n";
    const DesktopEntryReading reading = ParseDesktopEntry(text, "calc.desktop");
    ASSERT_TRUE(reading.Entry) << reading.Problem;
    const DesktopEntry& entry = *reading.Entry;
    EXPECT_EQ(entry.Name, "Calculator");
    EXPECT_EQ(entry.Exec, "calc --mode basic %U");
    EXPECT_EQ(entry.Icon, "accessories-calculator");
    EXPECT_EQ(entry.Path, "/tmp");
    EXPECT_TRUE(entry.Terminal);
    EXPECT_FALSE(entry.Hidden);
    EXPECT_EQ(entry.StartupNotify, false);
    EXPECT_EQ(entry.StartupWmClass, "Calc");
    EXPECT_EQ(entry.Url, "https://example.org/a b");
}

// The name is the one for the user's language as GLib finds it: LANGUAGE (a list) first, then the first
// of LC_ALL, LC_MESSAGES and LANG that is set; from each, the most specific Name[...] the entry has
// (territory and modifier, then modifier, then territory, then the language), the encoding left out.
TEST(ParseDesktopEntry, TakesTheNameInTheUsersLanguage)
{
    const std::string text = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Plain Name\n"
                             "Name[de]=Deutscher Name\n"
                             "Name[de_DE]=Name in Deutschland\n"
                             "Name[de_DE@euro]=Name mit Euro\n"
                             "Exec=prog\n";
    using Value = std::optional<std::string>;
    struct Case {
        Value Language, All, Messages, Lang;
        std::string Name;
    };
    const Value none;
    const std::vector<Case> cases {
        {"de", none, none, none, "Deutscher Name"},
        {"de_DE", none, none, none, "Name in Deutschland"},
        {"de_DE@euro", none, none, none, "Name mit Euro"},
        {"de_DE.UTF-8", none, none, none, "Name in Deutschland"},
        {"de_DE.UTF-8@euro", none, none, none, "Name mit Euro"},
        {"de_AT", none, none, none, "Deutscher Name"},
        {"de_AT@euro", none, none, none, "Deutscher Name"},
        {"fr_FR:de_DE", none, none, none, "Name in Deutschland"}, // the first of the list that has one
        {"de", "fr_FR.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "Deutscher Name"},    // LANGUAGE comes first
        {"", "de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "Name in Deutschland"}, // empty: not set
        {none, "de_DE.UTF-8@euro", none, none, "Name mit Euro"},
        {none, none, "de_DE.UTF-8", "fr_FR.UTF-8", "Name in Deutschland"},
        {none, "", "de_AT.UTF-8", "fr_FR.UTF-8", "Deutscher Name"},
        {none, none, none, "de_DE.UTF-8", "Name in Deutschland"},
        {none, none, none, "pt_BR.UTF-8", "Plain Name"},
        {none, "C", none, "de_DE.UTF-8", "Plain Name"},
        {none, none, none, none, "Plain Name"},
    };
    for (const Case& c : cases) {
        const ScopedVariable language("LANGUAGE", c.Language);
        const ScopedVariable all("LC_ALL", c.All);
        const ScopedVariable messages("LC_MESSAGES", c.Messages);
        const ScopedVariable lang("LANG", c.Lang);
        const DesktopEntryReading reading = ParseDesktopEntry(text, "ship.desktop");
        ASSERT_TRUE(reading.Entry) << reading.Problem;
        EXPECT_EQ(reading.Entry->Name, c.Name)
            << "LANGUAGE=" << c.Language.value_or("-") << " LC_ALL=" << c.All.value_or("-")
            << " LC_MESSAGES=" << c.Messages.value_or("-") << " LANG=" << c.Lang.value_or("-");
    }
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

// Counts the opens of one file as inotify reports them, whoever opens it; the event is queued by the open
// itself, so the count is complete as soon as the call that might open the file has returned.
class OpenCount {
public:
    explicit OpenCount(const std::string& path) : m_queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_queue >= 0 && inotify_add_watch(m_queue, path.c_str(), IN_OPEN) >= 0;
    }
    ~OpenCount()
    {
        if (m_queue >= 0)
            close(m_queue);
    }
    OpenCount(const OpenCount&) = delete;
    OpenCount& operator=(const OpenCount&) = delete;

    bool Watching() const { return m_watching; }
    int Opens() const
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(m_queue, buffer, sizeof buffer)) > 0;)
            for (const char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        return opens;
    }

private:
    int m_queue;
    bool m_watching {false};
};

// A FIFO or a device named like an entry is refused on what stat says, before any open: opening a FIFO
// would wake a writer waiting on it, opening a terminal could make it the bar's.
TEST(ReadDesktopEntry, RefusesWhatIsNotARegularFileWithoutOpeningIt)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("fifo", dir.File("fifo.desktop"));
    std::filesystem::create_directory(dir.File("folder.desktop"));
    std::vector<std::pair<std::string, std::string>> cases {
        {dir.File("fifo"), dir.File("fifo")},
        {dir.File("fifo.desktop"), dir.File("fifo")},
        {dir.File("folder.desktop"), dir.File("folder.desktop")},
    };
    // The null device's numbers; a node of our own, so that no other process's opens are counted.
    if (mknod(dir.File("zero").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        std::filesystem::create_symlink(dir.File("zero"), dir.File("device.desktop"));
        cases.push_back({dir.File("zero"), dir.File("zero")});
        cases.push_back({dir.File("device.desktop"), dir.File("zero")});
    } else {
        std::cout << "No device node could be made here (" << std::strerror(errno)
                  << "): only the FIFO and the folder were tried.\n";
    }
    for (const auto& [path, target] : cases) {
        const OpenCount opens(target);
        ASSERT_TRUE(opens.Watching()) << target;
        const DesktopEntryReading reading = ReadDesktopEntry(path);
        EXPECT_FALSE(reading.Entry) << path;
        EXPECT_EQ(reading.Problem, "the desktop entry " + path + " is not a regular file");
        EXPECT_EQ(opens.Opens(), 0) << path << " was opened";
    }
}

TEST(ReadDesktopEntry, ReadsARegularFileAndRefusesOneOverTheLimit)
{
    TempDir dir;
    dir.Write("app.desktop", "[Desktop Entry]\nType=Application\nExec=prog\n");
    std::filesystem::create_symlink("app.desktop", dir.File("link.desktop"));
    for (const char* name : {"app.desktop", "link.desktop"}) {
        const DesktopEntryReading reading = ReadDesktopEntry(dir.File(name));
        ASSERT_TRUE(reading.Entry) << reading.Problem;
        EXPECT_EQ(reading.Entry->Exec, "prog");
        EXPECT_EQ(reading.Entry->File, dir.File(name));
    }
    dir.Write("big.desktop", "[Desktop Entry]\n" + std::string(kDesktopEntryByteLimit, '#'));
    EXPECT_EQ(ReadDesktopEntry(dir.File("big.desktop")).Problem,
              "the desktop entry " + dir.File("big.desktop") + " is too large to be one (over 1 MiB)");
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
    std::string many; // a few bytes of Exec that would expand to gigabytes with a long name
    for (int i = 0; i < 20000; ++i)
        many += " %c";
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
        {"Type=Directory\nName=Games\n", file + " is neither an application nor a link (its Type key is "
                                                "Directory)"},
        {"Type=Link\n", file + " is a link (its Type key is Link) without a URL key, so it names no address "
                               "to open"},
        {"Type=Link\nURL=\n", file + " is a link (its Type key is Link) without a URL key, so it names no "
                                     "address to open"},
        {"Type=Link\nURL=--version\n",
         "the URL key of " + file + " starts with '-', which xdg-open would take for an option"},
        {"Type=Link\nURL=https://example.org\nHidden=true\n",
         file + " is hidden (its Hidden key is true), which marks the entry as deleted"},
        {"Exec=prog\n", file + " has no Type key, which a desktop entry must have"},
        {"Type=Application\nName=Nothing\n", file + " has no Exec key, so it names no program"},
        {"Type=Application\nExec=prog %q\n",
         "the Exec key of " + file + " is not valid: it holds the unknown field code %q"},
        {"Type=Application\nExec=missing-prog\n",
         "the program of " + file + " cannot be run: missing-prog was not found on the search path"},
        {"Type=Application\nName=" + std::string(4096, 'n') + "\nExec=prog" + many + "\n",
         "the Exec key of " + file +
             " is not valid: with its field codes expanded it is over 128 KiB long, more than a command line "
             "may hold"},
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

// A link opens its address with the desktop's opener, the address its one argument whatever it holds; the
// keys of an application mean nothing to it.
TEST_F(ResolveDesktopEntryTest, ALinkOpensItsUrlWithTheOpener)
{
    Executable("bin/xdg-open");
    const std::vector<std::string> urls {
        "https://example.org/",
        "https://example.org/a b/c d.html",
        "https://example.org/?q=\"quoted\" 'single'",
        "https://example.org/;rm -rf ~;",
        "file:///home/me/My Files/$HOME `id` | cat & %U.pdf",
        "mailto:me@example.org?subject=A%20b",
    };
    for (const std::string& url : urls) {
        const std::string file = Entry("link.desktop", "Type=Link\nName=Site\nURL=" + url +
                                                           "\nExec=prog\nPath=" + m_dir.File("work") +
                                                           "\nTerminal=true\nTryExec=not-installed\n");
        const EntryCommand command = Resolve("link.desktop");
        EXPECT_EQ(command.Problem, "") << url;
        EXPECT_EQ(command.Program, m_dir.File("bin/xdg-open")) << url;
        EXPECT_EQ(command.Arguments, (std::vector<std::string> {"xdg-open", url}));
        EXPECT_EQ(command.WorkingFolder, "") << url;
        EXPECT_EQ(command.Entry.File, file) << url;
    }
    std::filesystem::remove(m_dir.File("bin/xdg-open"));
    EXPECT_EQ(
        Resolve("link.desktop").Problem,
        m_dir.File("data/applications/link.desktop") +
            " is a link, which xdg-open opens, but xdg-open was not found on the search path; install the "
            "xdg-utils package");
}

TEST_F(ResolveDesktopEntryTest, TellsADesktopEntryFromACommandLine)
{
    const std::string entry = Entry("case.desktop", "Type=Application\nExec=prog\n");
    std::filesystem::create_directories(m_dir.File("my apps/sub"));
    m_dir.Write("my apps/b c.desktop", "[Desktop Entry]\n");
    m_dir.Write("my apps/sub/rel.desktop", "[Desktop Entry]\n");
    std::filesystem::create_symlink(entry, m_dir.File("link.desktop"));
    std::filesystem::create_directories(m_dir.File("folder.desktop"));
    const std::string withBlanks = m_dir.File("my apps/b c.desktop");
    struct Case {
        std::string Program;
        bool IsEntry;
    };
    const std::vector<Case> cases {
        {"org.gnome.Calculator.desktop", true}, // a file id, found or not
        {"a-b.desktop", true},
        {entry, true},
        {withBlanks, true}, // a path may hold blanks
        {m_dir.File("link.desktop"), true},
        {"sub/rel.desktop", true}, // relative to the current folder
        {"probe " + entry, false}, // the last word of a command is an argument
        {"xdg-open " + withBlanks, false},
        {"gtk-launch org.gnome.Calculator.desktop", false},
        {"prog\tapp.desktop", false},
        {m_dir.File("no such/b c.desktop"), false}, // no file: a command line, which reports it missing
        {m_dir.File("folder.desktop"), false},
        {".desktop", false},
        {"prog file.desktop --x", false},
        {"prog", false},
        {"app.desktop ", false},
        {"", false},
    };
    const testing::CurrentDirGuard inApps(m_dir.File("my apps"));
    for (const Case& c : cases)
        EXPECT_EQ(IsDesktopEntryProgram(c.Program), c.IsEntry) << c.Program;
}

// What the bar's icon workers show of a button's entry: its Icon and its Name in the user's language,
// nothing for a program that is no entry or an entry that cannot be read, which then says why.
TEST_F(ResolveDesktopEntryTest, YieldsTheIconAndNameOfTheEntryAButtonNames)
{
    Entry("iconic.desktop", "Type=Application\nExec=prog\nIcon=accessories-text-editor\nName=Editor\n"
                            "Name[de]=Deutscher Name\n");
    Entry("broken.desktop", "Type=Application\nName=Broken\nTerminal=maybe\n");
    const ScopedVariable dataHome("XDG_DATA_HOME", m_dir.File("data"));
    const ScopedVariable dataDirs("XDG_DATA_DIRS", m_dir.File("nothing"));
    const ScopedVariable language("LANGUAGE", "de");
    struct Case {
        std::string Program;
        bool IsEntry;
        std::string Icon;
        std::string Name;
        bool Readable;
    };
    const std::vector<Case> cases {
        {"iconic.desktop", true, "accessories-text-editor", "Deutscher Name", true},
        {m_dir.File("data/applications/iconic.desktop"), true, "accessories-text-editor", "Deutscher Name",
         true},
        {"absent.desktop", true, "", "", false},
        {"broken.desktop", true, "", "", false},
        {"prog --icon x", false, "", "", true},
    };
    const PosixPrograms programs {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        const ProgramDescription described = programs.Describe(c.Program);
        EXPECT_EQ(described.Kind == ProgramKind::DesktopEntry, c.IsEntry);
        if (!c.IsEntry)
            continue;
        EXPECT_EQ(described.Icon, c.Icon);
        EXPECT_EQ(described.Name, c.Name);
        EXPECT_EQ(described.Problem.empty(), c.Readable) << described.Problem;
    }
}

} // namespace
} // namespace mastline
