// ImportCommandTest.cpp: an import from fixture folders of each source: the buttons, the notes, the file
// written or kept, and bad input that must not hang or leave a partial file.
#include "converter/import/ImportCommand.h"

#include "converter/import/BoundedRun.h"
#include "converter/import/ImportedButtons.h"
#include "settings/SettingsReader.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mastline {
namespace {

using testing::TempDir;

// A home folder with an applications folder, and gsettings answers the test sets.
class ImportHome {
public:
    ImportHome()
    {
        Write(".local/share/applications/firefox-esr.desktop",
              "[Desktop Entry]\nType=Application\nName=Firefox ESR\nIcon=firefox-esr\nExec=firefox\n");
        Write(".local/share/applications/kde/konsole.desktop",
              "[Desktop Entry]\nType=Application\nName=Konsole\nIcon=utilities-terminal\nExec=konsole\n");
        Write("tools/run.desktop",
              "[Desktop Entry]\nType=Application\nName=Run\nIcon=/opt/run.png\nExec=run\n");
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_home.File(name)).parent_path());
        m_home.Write(name, bytes);
    }
    std::string Path(const std::string& name) const { return m_home.File(name); }
    std::string Contents(const std::string& name) const { return m_home.Read(name); }
    std::string Applications() const { return m_home.File(".local/share"); }

    ImportEnvironment Environment()
    {
        return {m_home.Path(), "", {Applications()}, [this](const std::vector<std::string>& arguments) {
                    Asked.push_back(arguments);
                    return Answer;
                }};
    }

    ImportOutcome Import(const std::string& source, bool force = false)
    {
        return RunImport({source, Target(), "", force}, Environment(), m_files);
    }
    std::string Target() const { return m_home.File("mastline.ini"); }

    SettingsValues ReadBack() const
    {
        const SettingsReadResult read = ReadSettings(m_home.Read("mastline.ini"));
        EXPECT_TRUE(read.Ok()) << read.Error.Describe();
        return read.Values;
    }

    static bool AnyHas(const std::vector<std::string>& sentences, const std::string& part)
    {
        for (const std::string& sentence : sentences)
            if (sentence.find(part) != std::string::npos)
                return true;
        return false;
    }

    RunAnswer Answer {true, 1, "", "No such schema \"x\"\n", ""};
    std::vector<std::vector<std::string>> Asked;

private:
    TempDir m_home;
    PosixFiles m_files;
};

class ImportFixture : public ::testing::Test, public ImportHome {};

TEST_F(ImportFixture, Tint2LaunchersBecomeButtonsInTheirOrder)
{
    Write(".config/tint2/tint2rc", "launcher_item_app = " + Path("tools/run.desktop") +
                                       "\nlauncher_item_app = firefox-esr.desktop\n"
                                       "launcher_item_app = kde-konsole.desktop\n"
                                       "launcher_item_app = ~/tools/run.desktop\n");
    const ImportOutcome outcome = Import("tint2");
    ASSERT_EQ(outcome.Status, 0) << ::testing::PrintToString(outcome.Sentences);
    const SettingsValues values = ReadBack();
    ASSERT_EQ(values.EntryCount, 4);
    EXPECT_EQ(values.Texture, "Flat");
    EXPECT_EQ(values.StartupState, 0);
    EXPECT_EQ(values.HiddenMode, 0);
    EXPECT_EQ(values.Entries[0], (ButtonEntry {1, "Run", "/opt/run.png", Path("tools/run.desktop")}));
    EXPECT_EQ(values.Entries[1], (ButtonEntry {2, "Firefox ESR", "firefox-esr", "firefox-esr.desktop"}));
    EXPECT_EQ(values.Entries[2], (ButtonEntry {3, "Konsole", "utilities-terminal", "kde-konsole.desktop"}));
    EXPECT_EQ(values.Entries[3].ProgramPath, Path("tools/run.desktop")) << "~/ is the home folder";
    EXPECT_EQ(outcome.Output.substr(0, outcome.Output.find('\n')),
              "1  Run  /opt/run.png  " + Path("tools/run.desktop"));
    EXPECT_NE(outcome.Output.find("2  Firefox ESR  firefox-esr  firefox-esr.desktop\n"), std::string::npos);
}

TEST_F(ImportFixture, AFileInAnApplicationsFolderIsNamedByItsId)
{
    const std::vector<std::string> folders {Applications()};
    EXPECT_EQ(ProgramFor(Path(".local/share/applications/firefox-esr.desktop"), folders),
              "firefox-esr.desktop");
    EXPECT_EQ(ProgramFor(Path(".local/share/applications/kde/konsole.desktop"), folders),
              "kde-konsole.desktop");
    EXPECT_EQ(ProgramFor(Path("tools/run.desktop"), folders), Path("tools/run.desktop"));
    // An id that finds another file first (a user's copy shadows it) would start that one: the path stays.
    Write("shadow/applications/firefox-esr.desktop", "[Desktop Entry]\nName=Other\n");
    EXPECT_EQ(
        ProgramFor(Path(".local/share/applications/firefox-esr.desktop"), {Path("shadow"), Applications()}),
        Path(".local/share/applications/firefox-esr.desktop"));
}

TEST_F(ImportFixture, LeavesOutWhatTheBarCannotHoldAndSaysWhy)
{
    Write("bad/broken.desktop", "this is not a key file\n[");
    Write("bad/hidden.desktop", "[Desktop Entry]\nName=Gone\nHidden=true\n");
    Write("bad/linebreak.desktop", "[Desktop Entry]\nName=Two\\nLines\nIcon=x\n");
    Write("bad/icon.desktop", "[Desktop Entry]\nName=Icon\nIcon=a\\rb\n");
    Write("bad/line\nbreak.desktop", "[Desktop Entry]\nName=Path\n");
    Write(".config/tint2/tint2rc", "launcher_item_app = missing.desktop\n"
                                   "launcher_item_app = relative/x.desktop\n"
                                   "launcher_item_app = " +
                                       Path("bad/broken.desktop") +
                                       "\n"
                                       "launcher_item_app = " +
                                       Path("bad/hidden.desktop") +
                                       "\n"
                                       "launcher_item_app = " +
                                       Path("bad/linebreak.desktop") +
                                       "\n"
                                       "launcher_item_app = " +
                                       Path("bad/icon.desktop") +
                                       "\n"
                                       "launcher_item_app = firefox-esr.desktop\n");
    // tint2's own file cannot hold a line break in a path; a plank address can.
    const ImportOutcome outcome = Import("tint2");
    ASSERT_EQ(outcome.Status, 0) << ::testing::PrintToString(outcome.Sentences);
    EXPECT_EQ(ReadBack().EntryCount, 1);
    for (const char* part :
         {"\"missing.desktop\" was left out: no desktop file",
          "\"relative/x.desktop\" was left out: it is neither", "broken.desktop\" was left out",
          "hidden.desktop\" was left out: its desktop entry is marked Hidden",
          "linebreak.desktop\" was left out: its name holds a line break",
          "icon.desktop\" was left out: its icon holds a line break"})
        EXPECT_TRUE(AnyHas(outcome.Sentences, part)) << part << ::testing::PrintToString(outcome.Sentences);

    const ImportedButtons viaUri = BuildButtons({{Path("bad/line\nbreak.desktop"), ""}}, {}, "plank");
    EXPECT_TRUE(viaUri.Buttons.empty());
    EXPECT_TRUE(
        AnyHas(viaUri.Notes, "\"" + Path("bad/line?break.desktop") + "\" was left out: its path holds"))
        << ::testing::PrintToString(viaUri.Notes);
}

TEST_F(ImportFixture, FifteenButtonsAndASentenceNamingTheRest)
{
    std::vector<Launcher> launchers;
    for (int i = 1; i <= 17; ++i) {
        const std::string name = "many/" + std::to_string(i) + ".desktop";
        Write(name, "[Desktop Entry]\nName=N" + std::to_string(i) + "\n");
        launchers.push_back({Path(name), ""});
    }
    const ImportedButtons imported = BuildButtons(launchers, {}, "tint2");
    ASSERT_EQ(imported.Buttons.size(), 15u);
    EXPECT_EQ(imported.Buttons[14], (ButtonEntry {15, "N15", "", Path("many/15.desktop")}));
    ASSERT_EQ(imported.Notes.size(), 1u);
    EXPECT_EQ(imported.Notes[0], "The bar holds 15 buttons; these launchers were left out: \"" +
                                     Path("many/16.desktop") + "\", \"" + Path("many/17.desktop") + "\".");
}

TEST_F(ImportFixture, AnExistingFileIsKeptUnlessForced)
{
    Write(".config/tint2/tint2rc", "launcher_item_app = firefox-esr.desktop\n");
    const std::string existing =
        "*VERSION 2*\r\n*TEXTURE*\r\nMarble\r\n*NUMENTRIES*\r\n0\r\n*STARTUPSTATE*\r\n1\r\n"
        "*YOURIQ*\r\n144\r\n*Begin*\r\n";
    Write("mastline.ini", existing);
    const ImportOutcome kept = Import("tint2");
    EXPECT_EQ(kept.Status, 1);
    EXPECT_TRUE(AnyHas(kept.Sentences, "already exists and was kept; add --force"))
        << ::testing::PrintToString(kept.Sentences);
    EXPECT_EQ(kept.Output, "");
    EXPECT_EQ(ReadBack().Texture, "Marble");
    EXPECT_EQ(ReadBack().EntryCount, 0);

    // Forced: the buttons are replaced, the look of the old file stays.
    const ImportOutcome forced = Import("tint2", true);
    ASSERT_EQ(forced.Status, 0) << ::testing::PrintToString(forced.Sentences);
    const SettingsValues values = ReadBack();
    EXPECT_EQ(values.EntryCount, 1);
    EXPECT_EQ(values.Texture, "Marble");
    EXPECT_EQ(values.StartupState, 1);
    EXPECT_EQ(values.HiddenMode, 144);
    EXPECT_EQ(testing::FileNames(Path("")),
              (std::vector<std::string> {".config", ".local", "mastline.ini", "tools"}))
        << "no temporary file is left beside it";
}

TEST_F(ImportFixture, AFailedWriteLeavesTheOldFileWhole)
{
    Write(".config/tint2/tint2rc", "launcher_item_app = firefox-esr.desktop\n");
    Write("mastline.ini", "old bytes\n");
    testing::FaultyFiles files(testing::FaultyCalls::Step::Write, ENOSPC);
    const ImportOutcome outcome = RunImport({"tint2", Target(), "", true}, Environment(), files);
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_TRUE(AnyHas(outcome.Sentences, "Nothing was imported: "))
        << ::testing::PrintToString(outcome.Sentences);
    EXPECT_TRUE(AnyHas(outcome.Sentences, "No space left on device"))
        << ::testing::PrintToString(outcome.Sentences);
    EXPECT_EQ(outcome.Output, "");
    EXPECT_EQ(Contents("mastline.ini"), "old bytes\n");
}

TEST_F(ImportFixture, PlankItemsFollowTheDocksOrderOrTheirNames)
{
    const std::string launchers = ".config/plank/dock1/launchers/";
    Write(launchers + "firefox-esr.dockitem", "[PlankDockItemPreferences]\nLauncher=file://" +
                                                  Path(".local/share/applications/firefox-esr.desktop") +
                                                  "\n");
    Write(launchers + "run.dockitem",
          "[PlankDockItemPreferences]\nLauncher=file://" + Path("tools/run.desktop") + "\n");
    Write(launchers + "clock.dockitem", "[PlankDockItemPreferences]\nLauncher=docklet://clock\n");
    Write(launchers + "empty.dockitem", "");
    Write(launchers + "notes.txt", "[PlankDockItemPreferences]\nLauncher=file:///not-a-dock-item\n");

    Answer = {true, 0, "['run.dockitem', 'clock.dockitem', 'firefox-esr.dockitem']\n", "", ""};
    const ImportOutcome ordered = Import("plank");
    ASSERT_EQ(ordered.Status, 0) << ::testing::PrintToString(ordered.Sentences);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0], (std::vector<std::string> {
                            "get", "net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/dock1/",
                            "dock-items"}));
    SettingsValues values = ReadBack();
    ASSERT_EQ(values.EntryCount, 2);
    EXPECT_EQ(values.Entries[0].Name, "Run");
    EXPECT_EQ(values.Entries[1].ProgramPath, "firefox-esr.desktop");
    EXPECT_TRUE(AnyHas(ordered.Sentences, "launches \"docklet://clock\", not a local desktop file"));
    EXPECT_TRUE(AnyHas(ordered.Sentences, "empty.dockitem\" has no Launcher key"));

    // Without the dock's setting the files go by name, and the user is told.
    Answer = {false, -1, "", "", "gsettings is not installed"};
    const ImportOutcome byName = Import("plank", true);
    ASSERT_EQ(byName.Status, 0) << ::testing::PrintToString(byName.Sentences);
    values = ReadBack();
    ASSERT_EQ(values.EntryCount, 2);
    EXPECT_EQ(values.Entries[0].Name, "Firefox ESR");
    EXPECT_EQ(values.Entries[1].Name, "Run");
    EXPECT_TRUE(AnyHas(byName.Sentences,
                       "plank's dock order could not be read (gsettings is not installed); its "
                       "dock items are taken sorted by file name."))
        << ::testing::PrintToString(byName.Sentences);
}

TEST_F(ImportFixture, XfceLaunchersGoByPluginNumber)
{
    Write(".config/xfce4/panel/launcher-10/1600000000.desktop", "[Desktop Entry]\nName=Ten\n");
    Write(".config/xfce4/panel/launcher-9/1600000002.desktop", "[Desktop Entry]\nName=NineB\n");
    Write(".config/xfce4/panel/launcher-9/1600000001.desktop", "[Desktop Entry]\nName=NineA\nIcon=nine\n");
    Write(".config/xfce4/panel/whiskermenu-1.rc", "");
    const ImportOutcome outcome = Import("xfce4-panel");
    ASSERT_EQ(outcome.Status, 0) << ::testing::PrintToString(outcome.Sentences);
    const SettingsValues values = ReadBack();
    ASSERT_EQ(values.EntryCount, 3);
    EXPECT_EQ(values.Entries[0],
              (ButtonEntry {1, "NineA", "nine", Path(".config/xfce4/panel/launcher-9/1600000001.desktop")}));
    EXPECT_EQ(values.Entries[1].Name, "NineB");
    EXPECT_EQ(values.Entries[2].Name, "Ten");
    EXPECT_TRUE(AnyHas(outcome.Sentences, "in the order of their plugins' numbers"));
}

TEST_F(ImportFixture, LxqtQuickLaunchAndGnomeFavourites)
{
    Write(".config/lxqt/panel.conf", "[quicklaunch]\napps\\1\\desktop=" + Path("tools/run.desktop") +
                                         "\napps\\2\\desktop=firefox-esr.desktop\napps\\size=2\n");
    const ImportOutcome lxqt = Import("lxqt-panel");
    ASSERT_EQ(lxqt.Status, 0) << ::testing::PrintToString(lxqt.Sentences);
    EXPECT_EQ(ReadBack().Entries[0].Name, "Run");
    EXPECT_EQ(ReadBack().Entries[1].ProgramPath, "firefox-esr.desktop");

    Answer = {true, 0, "['kde-konsole.desktop', 'gone.desktop']\n", "", ""};
    const ImportOutcome gnome = Import("gnome", true);
    ASSERT_EQ(gnome.Status, 0) << ::testing::PrintToString(gnome.Sentences);
    EXPECT_EQ(Asked.back(), (std::vector<std::string> {"get", "org.gnome.shell", "favorite-apps"}));
    EXPECT_EQ(ReadBack().EntryCount, 1);
    EXPECT_EQ(ReadBack().Entries[0],
              (ButtonEntry {1, "Konsole", "utilities-terminal", "kde-konsole.desktop"}));
    EXPECT_TRUE(AnyHas(gnome.Sentences, "\"gone.desktop\" was left out"));
}

// Each case leaves the source unusable: a sentence, status 1, and no settings file at all.
TEST_F(ImportFixture, AnUnusableSourceWritesNothing)
{
    struct Case {
        std::string Source;
        std::function<void(ImportHome&)> Prepare;
        std::string Sentence;
    };
    const auto fifo = [](const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    };
    const Case cases[] = {
        {"tint2", [](ImportHome&) {}, "Cannot import from tint2: \""},
        {"tint2", [&](ImportHome& f) { fifo(f.Path(".config/tint2/tint2rc")); }, "it is a FIFO (named pipe)"},
        {"tint2",
         [](ImportHome& f) {
             f.Write(".config/tint2/tint2rc", std::string(std::size_t {2} * 1024 * 1024, 'x'));
         },
         "is larger than 1024 KiB"},
        {"tint2",
         [](ImportHome& f) { f.Write(".config/tint2/tint2rc", "launcher_item_app = gone.desktop\n"); },
         "tint2 has no launcher that could become a button"},
        {"lxqt-panel", [&](ImportHome& f) { fifo(f.Path(".config/lxqt/panel.conf")); }, "it is a FIFO"},
        {"lxqt-panel", [](ImportHome& f) { f.Write(".config/lxqt/panel.conf", std::string("\0\xff[", 3)); },
         "lxqt-panel has no launcher"},
        {"plank", [](ImportHome&) {}, "Cannot import from plank: "},
        {"xfce4-panel", [](ImportHome&) {}, "Cannot import from xfce4-panel: "},
        {"gnome", [](ImportHome&) {}, "GNOME Shell's settings schema (org.gnome.shell) is not installed"},
        {"gnome",
         [](ImportHome& f) {
             f.Answer = {true, 0, "['unterminated\n", "", ""};
         },
         "gsettings printed something other than a list"},
        {"gnome",
         [](ImportHome& f) {
             f.Answer = {false, -1, "", "", "gsettings did not answer within 5 seconds"};
         },
         "gsettings did not answer within 5 seconds"},
    };
    for (const Case& c : cases) {
        ImportHome fixture;
        c.Prepare(fixture);
        const auto start = std::chrono::steady_clock::now();
        const ImportOutcome outcome = fixture.Import(c.Source);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.Sentence;
        EXPECT_EQ(outcome.Status, 1) << c.Sentence;
        EXPECT_TRUE(AnyHas(outcome.Sentences, c.Sentence))
            << c.Sentence << ::testing::PrintToString(outcome.Sentences);
        EXPECT_FALSE(std::filesystem::exists(fixture.Target())) << c.Sentence;
    }
}

TEST_F(ImportFixture, APlankDockItemThatIsAFifoIsPassedOver)
{
    const std::string launchers = Path(".config/plank/dock1/launchers");
    std::filesystem::create_directories(launchers);
    ASSERT_EQ(::mkfifo((launchers + "/a.dockitem").c_str(), 0600), 0);
    Write(".config/plank/dock1/launchers/b.dockitem",
          "[PlankDockItemPreferences]\nLauncher=file://" + Path("tools/run.desktop") + "\n");
    const ImportOutcome outcome = Import("plank");
    ASSERT_EQ(outcome.Status, 0) << ::testing::PrintToString(outcome.Sentences);
    EXPECT_EQ(ReadBack().EntryCount, 1);
    EXPECT_TRUE(AnyHas(outcome.Sentences, "a.dockitem\" cannot be read (it is a FIFO"))
        << ::testing::PrintToString(outcome.Sentences);
}

TEST_F(ImportFixture, ListsTheSourcesWhoseFilesExist)
{
    EXPECT_TRUE(AnyHas(Import("").Sentences, "No bar or desktop to import from was found"));
    EXPECT_EQ(Import("").Output, "");
    Write(".config/tint2/tint2rc", "");
    Write(".config/xfce4/panel/launcher-3/1.desktop", "");
    Answer = {true, 0, "@as []\n", "", ""};
    const ImportOutcome listed = Import("");
    EXPECT_EQ(listed.Status, 0);
    EXPECT_EQ(listed.Output, "tint2  " + Path(".config/tint2/tint2rc") + "\nxfce4-panel  " +
                                 Path(".config/xfce4/panel") +
                                 "\ngnome  the setting org.gnome.shell favorite-apps\n");
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST(BoundedRun, NeverWaitsPastItsLimits)
{
    const RunLimits quick {std::chrono::milliseconds(300), std::size_t {64} * 1024};
    struct Case {
        std::string Program;
        std::vector<std::string> Arguments;
        std::string Problem;
    };
    const Case cases[] = {
        {"sleep", {"10"}, "sleep did not answer within 300 ms"},
        {"sh", {"-c", "exec >/dev/null 2>&1; sleep 10"}, "sh did not end within 300 ms"},
        {"yes", {}, "yes wrote more than 65536 bytes"},
        {"mastline-no-such-program", {}, "mastline-no-such-program is not installed"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const RunAnswer answer = RunBounded(c.Program, c.Arguments, {}, quick);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.Program;
        EXPECT_FALSE(answer.Finished) << c.Program;
        EXPECT_EQ(answer.Problem, c.Problem);
    }
    const RunAnswer echoed =
        RunBounded("sh", {"-c", "echo \"$LC_ALL\"; echo oops >&2; exit 3"}, {"LC_ALL=C"});
    EXPECT_TRUE(echoed.Finished);
    EXPECT_EQ(echoed.ExitStatus, 3);
    EXPECT_EQ(echoed.Output, "C\n");
    EXPECT_EQ(echoed.Errors, "oops\n");
}

} // namespace
} // namespace mastline
