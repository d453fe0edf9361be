// MastlineAppTest.cpp: the application object with the real dialog: start-up outcomes, the centred
// dialog, and the rebuilds, releases and shutdown that the dialog asks for.
#include "bar/MastlineApp.h"

#include "bar/DialogCentring.h"
#include "bar/Form1.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "forms/Form.h"
#include "settings/SettingsFile.h"
#include "tests/bar/AppFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace mastline::testing {
namespace {

using AppTest = AppFixture;

TEST_F(AppTest, StartShowsTheBarFromTheStartDirectory)
{
    WriteSettings({"Metal", 0, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    EXPECT_EQ(App().Model().SettingsDir, Dir.Path());
    ASSERT_NE(App().Bar(), nullptr);
    EXPECT_TRUE(App().Bar()->Window().isVisible());
    EXPECT_EQ(Desk.Placements.back().Height, 5 * 64);
    EXPECT_TRUE(Reporter.Messages.empty());
}

TEST_F(AppTest, FirstStartWithoutAFileShowsTheEmptyBarAndANotice)
{
    ASSERT_TRUE(App().Start());
    EXPECT_EQ(Desk.Placements.back().Height, 3 * 64);
    EXPECT_EQ(Reporter.Count("notice"), 1);
}

TEST_F(AppTest, DamagedFileAtTheFirstStartEndsTheProgram)
{
    Dir.Write(kSettingsFileName, "*VERSION 2*\r\n*TEXTURE*\r\nFlat\r\n*NUMENTRIES*\r\nmany\r\n");
    EXPECT_FALSE(App().Start());
    EXPECT_EQ(Reporter.Count("failure"), 1);
    EXPECT_TRUE(Desk.Placements.empty()) << "nothing was shown";
}

struct ScreenCase {
    int Width, Height, Left, Top;
};

class CentringTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> {};

// The right-button command loads the real dialog, whose load disables the bar, then centres it in twips.
TEST_P(CentringTest, RightClickOpensTheDialogCentred)
{
    const ScreenCase& c = GetParam();
    Desk.ScreenWidth = c.Width;
    Desk.ScreenHeight = c.Height;
    WriteSettings({"Flat", 0, 0, Entries(1)});
    ASSERT_TRUE(App().Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(App().Bar()->Window().windowHandle()));
    QTest::mouseClick(App().Bar()->Window().windowHandle(), Qt::RightButton, {}, {32, 32});

    ASSERT_NE(App().Dialog(), nullptr);
    const forms::Form& dialog = App().Dialog()->EnsureLoaded();
    EXPECT_EQ(dialog.Width(), 7035);
    EXPECT_EQ(dialog.Height(), 5955);
    EXPECT_EQ(dialog.Left(), c.Left);
    EXPECT_EQ(dialog.Top(), c.Top);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_FALSE(App().Bar()->Enabled()) << "the bar is disabled while the dialog is open";
}

INSTANTIATE_TEST_SUITE_P(Screens, CentringTest,
                         ::testing::Values(ScreenCase {800, 600, 2482, 1522},
                                           ScreenCase {640, 480, 1282, 622},
                                           ScreenCase {1024, 768, 4162, 2782}));

TEST_F(AppTest, TheDialogIsCentredOnTheBarsMonitor)
{
    Desk.ScreenLeft = 1280;
    Desk.ScreenTop = 600;
    Desk.ScreenWidth = 800;
    Desk.ScreenHeight = 600;
    WriteSettings({"Flat", 0, 0, Entries(1)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    const forms::Form& dialog = App().Dialog()->EnsureLoaded();
    EXPECT_EQ(dialog.Left(), 1280 * 15 + 2482);
    EXPECT_EQ(dialog.Top(), 600 * 15 + 1522);
}

// Another monitor, or the same one at another size: the bar is laid out anew on it, with as many buttons
// as fit, and keeps standing tucked away or full-length as it stood.
TEST_F(AppTest, AChangeOfMonitorLaysTheBarOutAgainWhereItStood)
{
    WriteSettings({"Flat", 0, 0, Entries(12)});
    ASSERT_TRUE(App().Start());
    ASSERT_TRUE(Desk.MonitorsChanged) << "the application listens for changes";
    EXPECT_EQ(App().Bar()->ButtonElements(), 9);

    Desk.ScreenLeft = 1024;
    Desk.ScreenWidth = 1920;
    Desk.ScreenHeight = 1080;
    Desk.MonitorsChanged();
    EXPECT_EQ(App().Bar()->ButtonElements(), 12) << "VisibleCount anew";
    EXPECT_EQ(Desk.Placements.back().X, 1024 + 1920 - 64);
    EXPECT_EQ(Desk.Placements.back().Y, 0);

    App().Bar()->PlaceAt(BarState::Tucked);
    Desk.ScreenLeft = 0;
    Desk.ScreenWidth = 1024;
    Desk.ScreenHeight = 768;
    Desk.MonitorsChanged();
    EXPECT_EQ(App().Bar()->ButtonElements(), 9);
    EXPECT_EQ(Desk.Placements.back().X, 960);
    EXPECT_EQ(Desk.Placements.back().Y, 768 - 64) << "tucked it was, tucked it stays";
    EXPECT_EQ(Desk.Reserved.back(), (ScreenRect {960, 704, 64, 12 * 64}));
}

// The open dialog holds edits that are not saved; the bar moves, the edits stay and the dialog works on.
TEST_F(AppTest, AChangeOfMonitorWhileTheDialogIsOpenMovesTheBarAndKeepsTheEdits)
{
    WriteSettings({"Flat", 0, 0, Entries(3)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    App().Model().Entries[0].Name = "edited";
    const Form1* bar = App().Bar();

    Desk.ScreenLeft = 1024;
    Desk.MonitorsChanged();
    EXPECT_EQ(App().Bar(), bar) << "not rebuilt from the file";
    EXPECT_EQ(Desk.Placements.back().X, 1024 + 1024 - 64);
    EXPECT_EQ(App().Model().Entries[0].Name, "edited");
    EXPECT_FALSE(App().Bar()->Enabled()) << "still disabled for the open dialog";
    DialogForm().Command1().Click(); // OK
    EXPECT_EQ(App().Dialog(), nullptr);
    EXPECT_EQ(Desk.Placements.back().X, 1024 + 1024 - 64) << "the rebuilt bar is on the new monitor";
}

// A screen smaller than the dialog: the place is negative, by the floor. A stand-in of the dialog's size.
TEST(DialogCentring, SmallerScreenGivesANegativePlace)
{
    forms::Form standIn(forms::FormStyle::FixedDialog);
    standIn.Move(0, 0, 7035, 5955);
    CentreAndShow(standIn, 7000, 5920);
    EXPECT_EQ(standIn.Left(), -18);
    EXPECT_EQ(standIn.Top(), -18);
    EXPECT_TRUE(standIn.IsShown());
}

TEST_F(AppTest, OkSavesRebuildsTheBarAndReleasesTheDialog)
{
    WriteSettings({"Flat", 0, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    DialogForm().Appearance().Option1(1).SetValue(true); // Metal
    const QPointer<QWidget> oldBar(&App().Bar()->Window());

    DialogForm().Command1().Click(); // OK
    EXPECT_EQ(App().Dialog(), nullptr);
    ASSERT_NE(App().Bar(), nullptr);
    EXPECT_TRUE(App().Bar()->Enabled());
    EXPECT_EQ(App().Model().Texture, "Metal") << "the rebuilt bar read the saved file";
    EXPECT_TRUE(App().Bar()->ButtonImage(1).Picture()->IsFrom("Form1.Buttons", 10));
    EXPECT_EQ(App().Model().SettingsDir, Dir.Path());
    EXPECT_TRUE(QTest::qWaitFor([&] { return oldBar.isNull(); }, 2000)) << "the old window is destroyed";
    EXPECT_EQ(Desk.Registrations, 2) << "each new bar window registers anew";
}

TEST_F(AppTest, ApplyRebuildsTheBarAndKeepsItDisabled)
{
    WriteSettings({"Flat", 1, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    DialogForm().Command2().Click(); // Apply
    ASSERT_NE(App().Dialog(), nullptr);
    EXPECT_FALSE(App().Bar()->Enabled());
    EXPECT_EQ(Desk.Placements.back().Y, 768 - 64) << "the rebuilt bar is placed by its layout";

    DialogForm().Command3().Click(); // Cancel
    EXPECT_TRUE(App().Bar()->Enabled());
    EXPECT_EQ(App().Dialog(), nullptr);
    QTest::qWait(20);
    App().ShowConfigCentred();
    EXPECT_NE(App().Dialog(), nullptr) << "the next opening creates a new dialog";
}

// The dialog is kept out of the taskbar, tied to the bar, and tied again to each bar that Apply builds.
TEST_F(AppTest, TheDialogIsMarkedSecondaryForTheBarItBelongsTo)
{
    WriteSettings({"Flat", 0, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    ASSERT_EQ(Desk.Secondary.size(), 1u);
    EXPECT_EQ(Desk.Secondary[0].Window, DialogForm().Handle());
    EXPECT_EQ(Desk.Secondary[0].Owner, App().Bar()->Handle());
    DialogForm().Command2().Click(); // Apply builds a new bar window
    ASSERT_EQ(Desk.Secondary.size(), 2u);
    EXPECT_EQ(Desk.Secondary[1].Window, DialogForm().Handle());
    EXPECT_EQ(Desk.Secondary[1].Owner, App().Bar()->Handle());
}

// Whatever hid the open dialog, a right click on the disabled bar brings it back, and only a right click.
TEST_F(AppTest, RightClickOnTheDisabledBarBringsTheDialogBack)
{
    WriteSettings({"Flat", 0, 0, Entries(2)});
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    QWidget& dialog = DialogForm().Window();
    const QPoint place = dialog.pos();
    for (const bool minimise : {true, false}) {
        SCOPED_TRACE(minimise ? "minimised" : "hidden");
        if (minimise)
            dialog.setWindowState(Qt::WindowMinimized);
        else
            dialog.hide();
        ASSERT_FALSE(App().Bar()->Enabled());
        // Through the bar's window, as the window system delivers them, each button let go: a double click
        // that QTest sends to a widget itself has no release, and leaves the button held for the next test.
        QWindow* bar = App().Bar()->Window().windowHandle();
        const QWidget* face = App().Bar()->ButtonImage(1).Widget();
        const QPoint onFace = face->mapTo(&App().Bar()->Window(), face->rect().center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, onFace);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, onFace);
        EXPECT_TRUE(minimise ? dialog.isMinimized() : dialog.isHidden()) << "a left click does nothing";
        EXPECT_TRUE(Launcher.Started.empty()) << "nor does a double click";
        QTest::mouseClick(bar, Qt::RightButton, {}, onFace);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.isMinimized());
        EXPECT_EQ(dialog.pos(), place) << "brought back where it was, not centred anew";
        EXPECT_FALSE(App().Bar()->Enabled());
    }
    EXPECT_EQ(Desk.Secondary.size(), 1u) << "the same window, not marked again";
}

// A settings file that cannot be read when the bar is rebuilt: the failure is reported and the bar shows
// the model, which still holds the last good settings.
TEST_F(AppTest, RebuildWithAnUnreadableFileKeepsTheBar)
{
    WriteSettings({"Marble", 0, 0, Entries(3)});
    ASSERT_TRUE(App().Start());
    Dir.Write(kSettingsFileName, "*VERSION 2*\r\n");
    App().ReloadBar();
    EXPECT_EQ(Reporter.Count("failure"), 1);
    ASSERT_NE(App().Bar(), nullptr);
    EXPECT_TRUE(App().Bar()->Window().isVisible());
    EXPECT_EQ(App().Bar()->ButtonElements(), 3);
    EXPECT_TRUE(App().Bar()->ButtonImage(2).Picture()->IsFrom("Form1.Buttons", 20));
}

TEST_F(AppTest, ShutDownEndsTheEventLoopWithoutSaving)
{
    WriteSettings({"Flat", 0, 0, Entries(1)});
    const std::string before = Dir.Read(kSettingsFileName);
    ASSERT_TRUE(App().Start());
    App().ShowConfigCentred();
    DialogForm().Appearance().Option1(2).SetValue(true); // Marble, never saved
    QTimer::singleShot(0, [this] { DialogForm().Command4().Click(); });
    QTimer safety; // ends the loop with another status should the shutdown not do it
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safety.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(Dir.Read(kSettingsFileName), before);
}

} // namespace
} // namespace mastline::testing
