// LiveReloadTest.cpp: the running bar follows its settings file on disk: edits in place, by rename and in
// bursts rebuild it once; a bad, removed or strange file leaves it as it is, with a warning; the open
// dialog holds a change back; the bar's own saves reload nothing.
#include "bar/Form1.h"
#include "bar/MastlineApp.h"
#include "bar/SettingsWatch.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "tests/bar/AppFixture.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace mastline::testing {
namespace {

namespace fs = std::filesystem;

// Each layout of the bar registers it with the shell once, so the registrations count the bar's builds.
class LiveReload : public AppFixture {
protected:
    void StartOn(const SettingsContent& content)
    {
        WriteSettings(content);
        ASSERT_TRUE(App().Start());
        m_builds = Desk.Registrations;
    }
    int Reloads() const { return Desk.Registrations - m_builds; }

    // Waits until the watch has seen a change (bounded), then lets its quiet delay run out, again while
    // late notifications of the same change keep coming. False when no change was seen.
    bool ChangeSeenAndSettled()
    {
        if (!QTest::qWaitFor([this] { return App().SettingsChangeWaiting(); }, 5000))
            return false;
        for (int round = 0; round < 10 && App().SettingsChangeWaiting(); ++round) {
            Time.Advance(SettingsWatch::kQuietMilliseconds);
            QCoreApplication::processEvents();
        }
        return !App().SettingsChangeWaiting();
    }

    // As an editor that saves safely does: a temporary file beside it, renamed over it.
    void ReplaceByRename(const SettingsContent& content)
    {
        Dir.Write(".mastline.ini.swp", SettingsText(content));
        fs::rename(Dir.File(".mastline.ini.swp"), Dir.File(kSettingsFileName));
    }

    std::string TipOfButton(int slot) { return App().Bar()->ButtonImage(slot).ToolTipText(); }
    bool LogoIs(int index)
    {
        const auto& picture = App().Bar()->Logo().Picture();
        return picture && picture->IsFrom(kForm1Buttons, index);
    }

    static SettingsContent Edited(int count)
    {
        SettingsContent content {"Marble", 0, 0, Entries(count)};
        content.Entries[0].Name = "XTerm edited by hand";
        return content;
    }

private:
    int m_builds {0};
};

constexpr int kMarbleLogo = 11;
constexpr int kFlatLogo = 1;

TEST_F(LiveReload, AnEditInPlaceRebuildsTheBarOnceWithTheNewSettings)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    ASSERT_TRUE(LogoIs(kFlatLogo));
    WriteSettings(Edited(3));

    ASSERT_TRUE(ChangeSeenAndSettled()) << "the watch saw the write";
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Model().Entries[0].Name, "XTerm edited by hand");
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
    EXPECT_EQ(TipOfButton(0), "XTerm edited by hand");
    EXPECT_TRUE(LogoIs(kMarbleLogo)) << "the new texture shows";
    EXPECT_TRUE(Reporter.Messages.empty());
}

TEST_F(LiveReload, ASaveByRenameIsFollowedAndSoIsTheNextEditInPlace)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    ReplaceByRename(Edited(4));
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 4);
    EXPECT_EQ(TipOfButton(0), "XTerm edited by hand");

    // The rename ended the watch on the file it replaced, and the folder's watch does not tell of writes
    // into a file: the new file is watched in its turn.
    SettingsContent again = Edited(1);
    again.Entries[0].Name = "Then edited in place";
    WriteSettings(again);
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 2);
    EXPECT_EQ(TipOfButton(0), "Then edited in place");
    EXPECT_EQ(App().Bar()->ButtonElements(), 1);
}

// The file is written in three pieces, each seen by the watch before the next: only the whole file is
// read, once, and its unfinished states are never reported.
TEST_F(LiveReload, ABurstOfWritesGivesOneReloadAfterTheLastWrite)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    const std::string text = SettingsText(Edited(3));
    std::ofstream out(Dir.File(kSettingsFileName), std::ios::binary | std::ios::trunc);
    for (const std::size_t end : {text.size() / 3, 2 * text.size() / 3, text.size()}) {
        const std::size_t begin = static_cast<std::size_t>(out.tellp());
        out.write(text.data() + begin, static_cast<std::streamsize>(end - begin));
        out.flush();
        ASSERT_TRUE(QTest::qWaitFor([this] { return App().SettingsChangeWaiting(); }, 5000));
        EXPECT_EQ(Reloads(), 0) << "nothing is read while the writes go on";
    }
    out.close();

    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
    EXPECT_TRUE(Reporter.Messages.empty()) << Reporter.Messages.front().Sentence;
}

TEST_F(LiveReload, AFileThatReadsBadlyKeepsTheBarAndIsToldOnStderr)
{
    StartOn({"Metal", 0, 0, Entries(3)});
    Dir.Write(kSettingsFileName, "*VERSION 2*\r\n*TEXTURE*\r\nMarble\r\n*NUMENTRIES*\r\n");

    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 0);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
    EXPECT_EQ(App().Model().Texture, "Metal") << "the model keeps the last good settings";
    ASSERT_EQ(Reporter.Count("warning"), 1);
    EXPECT_EQ(Reporter.Messages.size(), 1U) << "no message box";
    EXPECT_NE(Reporter.Messages[0].Sentence.find(Dir.File(kSettingsFileName)), std::string::npos);

    // Once the editor has finished, the file is taken.
    WriteSettings(Edited(2));
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 2);
}

TEST_F(LiveReload, ARemovedFileKeepsTheBarAndItsReturnIsFollowed)
{
    StartOn({"Flat", 0, 0, Entries(3)});
    fs::remove(Dir.File(kSettingsFileName));

    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 0);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3) << "not emptied";
    EXPECT_EQ(App().Model().EntryCount, 3);
    ASSERT_EQ(Reporter.Count("warning"), 1);
    EXPECT_NE(Reporter.Messages[0].Sentence.find("was removed"), std::string::npos);

    WriteSettings(Edited(2));
    ASSERT_TRUE(ChangeSeenAndSettled()) << "the folder's watch saw the file come back";
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(TipOfButton(0), "XTerm edited by hand");
    EXPECT_EQ(Reporter.Count("warning"), 1);
}

TEST_F(LiveReload, ARemovedFolderIsToldAndItsReturnIsFollowed)
{
    const std::string folder = Dir.File("settings");
    fs::create_directory(folder);
    App().Model().SettingsDir = folder;
    App().Model().SettingsDirSet = true;
    Dir.Write("settings/" + std::string(kSettingsFileName), SettingsText({"Flat", 0, 0, Entries(2)}));
    ASSERT_TRUE(App().Start());
    const int builds = Desk.Registrations;

    fs::remove_all(folder);
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Desk.Registrations, builds);
    EXPECT_EQ(App().Bar()->ButtonElements(), 2);
    ASSERT_EQ(Reporter.Count("warning"), 1);
    EXPECT_NE(Reporter.Messages[0].Sentence.find("settings folder"), std::string::npos)
        << Reporter.Messages[0].Sentence;

    fs::create_directory(folder);
    Dir.Write("settings/" + std::string(kSettingsFileName), SettingsText(Edited(4)));
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Desk.Registrations, builds + 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 4);
}

struct StrangeFile {
    const char* What;
    void (*Make)(const std::string& path);
};

class StrangeFileTest : public LiveReload, public ::testing::WithParamInterface<StrangeFile> {};

TEST_P(StrangeFileTest, KeepsTheBarAndIsToldOnStderr)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    const std::string path = Dir.File(kSettingsFileName);
    fs::remove(path);
    GetParam().Make(path);

    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 0);
    EXPECT_EQ(App().Bar()->ButtonElements(), 2);
    ASSERT_EQ(Reporter.Count("warning"), 1) << "one sentence for the burst of the removal and the new entry";
    EXPECT_EQ(Reporter.Messages.size(), 1U);
    EXPECT_NE(Reporter.Messages[0].Sentence.find(path), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StrangeFileTest,
    ::testing::Values(
        StrangeFile {"SymlinkLoop", [](const std::string& path) { fs::create_symlink(path, path); }},
        StrangeFile {"Fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        StrangeFile {"Folder", [](const std::string& path) { fs::create_directory(path); }}),
    [](const ::testing::TestParamInfo<StrangeFile>& testInfo) { return std::string(testInfo.param.What); });

// A folder busy with other files, as a sync tool's or an editor's, starts no countdown and makes the bar look
// at nothing; the file's own change after them is still seen.
TEST_F(LiveReload, OtherFilesOfTheFolderStartNothingAndReadNothing)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    const int opensBefore = FileService.OpensForReading;
    for (int number = 0; number < 20; ++number) {
        const std::string other = "other-" + std::to_string(number) + ".txt";
        Dir.Write(other, "x");
        fs::rename(Dir.File(other), Dir.File(other + ".old"));
        fs::remove(Dir.File(other + ".old"));
    }
    Dir.Write(std::string(kSettingsFileName) + ".swp", "a name that begins as the file's");
    // The kernel queued whatever it had to tell before the calls above returned: one pass takes it in.
    QCoreApplication::processEvents();
    EXPECT_FALSE(App().SettingsChangeWaiting());
    Time.Advance(SettingsWatch::kQuietMilliseconds);
    QCoreApplication::processEvents();
    EXPECT_EQ(FileService.OpensForReading, opensBefore) << "the settings file was not looked at";

    WriteSettings(Edited(3));
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
}

TEST_F(LiveReload, TheSameBytesWrittenAgainReloadNothing)
{
    const SettingsContent content {"Flat", 0, 0, Entries(2)};
    StartOn(content);
    WriteSettings(content);
    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 0);
    EXPECT_TRUE(Reporter.Messages.empty());
}

// The dialog's edits are in the model: a change on disk must not rebuild the bar under it.
TEST_F(LiveReload, AChangeWhileTheDialogIsOpenWaitsUntilItCloses)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    App().ShowConfigCentred();
    App().Model().Entries[1].Name = "edit in the dialog";
    WriteSettings(Edited(3));

    ASSERT_TRUE(ChangeSeenAndSettled());
    EXPECT_EQ(Reloads(), 0) << "held";
    EXPECT_EQ(App().Model().Entries[1].Name, "edit in the dialog");
    EXPECT_EQ(App().Bar()->ButtonElements(), 2);

    DialogForm().Command3().Click(); // Cancel
    ASSERT_TRUE(ChangeSeenAndSettled()) << "closing the dialog looks at the held change";
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
    EXPECT_EQ(TipOfButton(0), "XTerm edited by hand");
    EXPECT_TRUE(App().Bar()->Enabled());
}

TEST_F(LiveReload, TheBarsOwnApplyAndOkReloadNothingMore)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    App().ShowConfigCentred();
    App().Model().Entries[0].Name = "named in the dialog";

    DialogForm().Command2().Click(); // Apply
    EXPECT_EQ(Reloads(), 1) << "Apply's own rebuild";
    ASSERT_TRUE(ChangeSeenAndSettled()) << "the watch saw the save";
    DialogForm().Command1().Click(); // OK
    EXPECT_EQ(Reloads(), 2) << "OK's own rebuild";
    ASSERT_TRUE(ChangeSeenAndSettled()) << "the held change and OK's save are looked at";
    EXPECT_EQ(Reloads(), 2) << "what the bar saved is what it shows";
    EXPECT_EQ(TipOfButton(0), "named in the dialog");
    EXPECT_TRUE(Reporter.Messages.empty());
}

// A message box runs an event loop inside the handler that showed it, which may be one of the bar's: the
// bar is not rebuilt under it, but once the program's own loop waits again.
TEST_F(LiveReload, AChangeThatSettlesUnderAMessageBoxWaitsForTheProgramsOwnLoop)
{
    StartOn({"Flat", 0, 0, Entries(2)});
    WriteSettings(Edited(3));
    ASSERT_TRUE(QTest::qWaitFor([this] { return App().SettingsChangeWaiting(); }, 5000));

    int reloadsUnderTheBox = -1;
    QEventLoop program; // as the application's own loop
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &program, &QEventLoop::quit);
    QTimer::singleShot(0, &program, [&] {
        QEventLoop box; // as a message box's
        QTimer::singleShot(0, &box, [&] {
            Time.Advance(SettingsWatch::kQuietMilliseconds);
            reloadsUnderTheBox = Reloads();
            box.quit();
        });
        box.exec();
        EXPECT_FALSE(App().SettingsChangeWaiting()) << "nothing starts while the box's handler runs on";
        // Back in the program's loop: it ends once the watch has started its countdown again.
        bound.start(5000);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         &program, [&] {
                             if (App().SettingsChangeWaiting())
                                 program.quit();
                         });
    });
    program.exec();

    EXPECT_EQ(reloadsUnderTheBox, 0);
    ASSERT_TRUE(App().SettingsChangeWaiting()) << "the change was taken up again";
    Time.Advance(SettingsWatch::kQuietMilliseconds);
    EXPECT_EQ(Reloads(), 1);
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
}

} // namespace
} // namespace mastline::testing
