// ImportE2eTest.cpp: the real revlift --import on fixture home folders, with no display: what it prints,
// its status, and the settings file it writes, read back with the bar's own reader.
#include "converter/import/BoundedRun.h"
#include "settings/SettingsReader.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mastline {
namespace {

// A home folder with one application, run in with no display and a German user.
class ImportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write(".local/share/applications/firefox-esr.desktop",
              "[Desktop Entry]\nType=Application\nName=Firefox ESR\nName[de]=Feuerfuchs\nIcon=firefox-esr\n"
              "Exec=firefox-esr %u\n");
        Write("apps/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nIcon=accessories-text-editor\n"
              "Exec=mousepad\n");
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(m_home.File(name)).parent_path());
        m_home.Write(name, bytes);
    }
    std::string Path(const std::string& name) const { return m_home.File(name); }
    std::string Settings() const { return m_home.File(".config/mastline/mastline.ini"); }

    RunAnswer Revlift(const std::vector<std::string>& arguments, std::vector<std::string> environment = {})
    {
        environment.insert(environment.end(),
                           {"HOME=" + m_home.Path(),
                            "XDG_CONFIG_HOME=", "XDG_DATA_HOME=" + Path(".local/share"),
                            "XDG_DATA_DIRS=" + Path("no-system-data"),
                            "DISPLAY=", "WAYLAND_DISPLAY=", "LANGUAGE=de", "GSETTINGS_BACKEND=memory"});
        return RunBounded(REVLIFT_PROGRAM, arguments, environment);
    }

    SettingsValues ReadBack(const std::string& file) const
    {
        std::string bytes = m_home.Read(file.substr(m_home.Path().size() + 1));
        const SettingsReadResult read = ReadSettings(bytes);
        EXPECT_TRUE(read.Ok()) << read.Error.Describe();
        return read.Values;
    }

private:
    testing::TempDir m_home;
};

TEST_F(ImportRun, Tint2WritesTheUserSettingsFileWithoutADisplay)
{
    Write(".config/tint2/tint2rc", "launcher_item_app = firefox-esr.desktop\n"
                                   "launcher_item_app = ~/apps/editor.desktop\n"
                                   "launcher_item_app = iceweasel.desktop\n");
    const RunAnswer run = Revlift({"--import", "tint2"});
    ASSERT_TRUE(run.Finished) << run.Problem;
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_EQ(run.Output, "1  Feuerfuchs  firefox-esr  firefox-esr.desktop\n"
                          "2  Editor  accessories-text-editor  " +
                              Path("apps/editor.desktop") + "\nWrote 2 buttons to \"" + Settings() + "\".\n");
    EXPECT_EQ(run.Errors,
              "revlift: tint2's launcher \"iceweasel.desktop\" was left out: no desktop file of that "
              "name is in the applications folders.\n");

    const SettingsValues values = ReadBack(Settings());
    ASSERT_EQ(values.EntryCount, 2);
    EXPECT_EQ(values.Texture, "Flat");
    EXPECT_EQ(values.Entries[0], (ButtonEntry {1, "Feuerfuchs", "firefox-esr", "firefox-esr.desktop"}));
    EXPECT_EQ(values.Entries[1],
              (ButtonEntry {2, "Editor", "accessories-text-editor", Path("apps/editor.desktop")}));
    struct stat folder {};
    ASSERT_EQ(::stat(Path(".config/mastline").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the settings folder is made private, as the bar makes it";
}

// gnome's favourites come from the real gsettings, over a schema and a key file of the fixture's own.
TEST_F(ImportRun, GnomeFavouritesThroughGsettings)
{
    Write("schemas/org.gnome.shell.gschema.xml",
          "<schemalist><schema id=\"org.gnome.shell\" path=\"/org/gnome/shell/\">"
          "<key name=\"favorite-apps\" type=\"as\"><default>[]</default></key></schema></schemalist>\n");
    const RunAnswer compiled = RunBounded("glib-compile-schemas", {Path("schemas")});
    ASSERT_TRUE(compiled.Finished && compiled.ExitStatus == 0) << compiled.Problem << compiled.Errors;
    Write(".config/glib-2.0/settings/keyfile",
          "[org/gnome/shell]\nfavorite-apps=['firefox-esr.desktop', 'org.gnome.Nautilus.desktop']\n");
    const std::vector<std::string> gsettings {"GSETTINGS_SCHEMA_DIR=" + Path("schemas"),
                                              "GSETTINGS_BACKEND=keyfile"};

    const RunAnswer listed = Revlift({"--import"}, gsettings);
    ASSERT_TRUE(listed.Finished) << listed.Problem;
    EXPECT_EQ(listed.ExitStatus, 0) << listed.Errors;
    EXPECT_EQ(listed.Output, "gnome  the setting org.gnome.shell favorite-apps\n");

    const RunAnswer run = Revlift({"--import", "gnome", Path("gnome.ini")}, gsettings);
    ASSERT_TRUE(run.Finished) << run.Problem;
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_NE(run.Errors.find("\"org.gnome.Nautilus.desktop\" was left out"), std::string::npos)
        << run.Errors;
    const SettingsValues values = ReadBack(Path("gnome.ini"));
    ASSERT_EQ(values.EntryCount, 1);
    EXPECT_EQ(values.Entries[0].ProgramPath, "firefox-esr.desktop");

    // Without the schema: a sentence, not a file.
    const RunAnswer missing = Revlift({"--import", "gnome", Path("none.ini")});
    EXPECT_EQ(missing.ExitStatus, 1);
    EXPECT_NE(missing.Errors.find("GNOME Shell's settings schema (org.gnome.shell) is not installed"),
              std::string::npos)
        << missing.Errors;
    EXPECT_FALSE(std::filesystem::exists(Path("none.ini")));
}

TEST_F(ImportRun, AnExistingFileIsKeptUnlessForced)
{
    Write(".config/tint2/tint2rc", "launcher_item_app = firefox-esr.desktop\n");
    const std::string old =
        "*VERSION 2*\r\n*TEXTURE*\r\nMetal\r\n*NUMENTRIES*\r\n1\r\n*STARTUPSTATE*\r\n0\r\n"
        "*YOURIQ*\r\n0\r\n*Begin*\r\n1\r\nOld\r\n\r\nxterm\r\n";
    Write(".config/mastline/mastline.ini", old);

    const RunAnswer kept = Revlift({"--import", "tint2"});
    EXPECT_EQ(kept.ExitStatus, 1);
    EXPECT_EQ(kept.Output, "");
    EXPECT_EQ(kept.Errors,
              "revlift: \"" + Settings() +
                  "\" already exists and was kept; add --force to replace it with the buttons of tint2.\n");
    EXPECT_EQ(ReadBack(Settings()).Entries[0].Name, "Old");

    const RunAnswer forced = Revlift({"--import", "tint2", "--force"});
    ASSERT_EQ(forced.ExitStatus, 0) << forced.Errors;
    const SettingsValues values = ReadBack(Settings());
    EXPECT_EQ(values.Texture, "Metal");
    ASSERT_EQ(values.EntryCount, 1);
    EXPECT_EQ(values.Entries[0].Name, "Feuerfuchs");
}

TEST_F(ImportRun, AFifoOrAnUnknownSourceGetsASentencePromptly)
{
    std::filesystem::create_directories(Path(".config/tint2"));
    ASSERT_EQ(::mkfifo(Path(".config/tint2/tint2rc").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    const RunAnswer fifo = Revlift({"--import", "tint2"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_TRUE(fifo.Finished) << fifo.Problem;
    EXPECT_EQ(fifo.ExitStatus, 1);
    EXPECT_NE(fifo.Errors.find("Cannot import from tint2: \"" + Path(".config/tint2/tint2rc") +
                               "\" cannot be read (it is a FIFO (named pipe), not a regular file)."),
              std::string::npos)
        << fifo.Errors;
    EXPECT_FALSE(std::filesystem::exists(Path(".config/mastline"))) << "not even the folder is made";

    const RunAnswer unknown = Revlift({"--import", "wbar"});
    EXPECT_EQ(unknown.ExitStatus, 2);
    EXPECT_NE(unknown.Errors.find("the known ones are plank, tint2, xfce4-panel, lxqt-panel and gnome."),
              std::string::npos)
        << unknown.Errors;

    const RunAnswer listed = Revlift({"--import"});
    EXPECT_EQ(listed.ExitStatus, 0);
    EXPECT_EQ(listed.Output, "tint2  " + Path(".config/tint2/tint2rc") + "\n");
}

} // namespace
} // namespace mastline
