// DialogCommandsTest.cpp: OK, Apply, Cancel, the close box and ShutDown: file, model, bar and dialog after.
#include "tests/configdialog/DialogFixture.h"

#include <QCloseEvent>
#include <QTabBar>
#include <QTest>
#include <cerrno>

namespace mastline::testing {
namespace {

using Calls = std::vector<std::string>;

class DialogCommands : public DialogTest {
protected:
    // An edit on every page: a new button named and given a program, Metal, Tucked Away.
    void EditEverything()
    {
        SelectTab(2);
        ButtonListPage& page = Form().ButtonList();
        Click(page.Create());
        Type(page.Text1(), "Editor");
        Type(page.Text2(), "/usr/bin/editor");
        Click(page.Modify());
        SelectTab(1);
        ClickCaption(Form().Appearance().Option1(1));
        ClickCaption(Form().Appearance().Option2(1));
    }
    void PressCloseBox() { Form().Window().close(); }
};

TEST_F(DialogCommands, LoadDisablesTheBarAndSetsTheWindowUp)
{
    WriteSettings(SettingsLines("Marble", "0", "0", 2));
    host.IconWidth = 735; // the icon preview takes the bar's icon size, whatever it is
    host.IconHeight = 705;
    ConfigForm& form = Open();
    EXPECT_EQ(host.Calls, (Calls {"SetBarEnabled(false)"}));
    EXPECT_FALSE(host.BarEnabled);
    EXPECT_EQ(form.Width(), 7035);
    EXPECT_EQ(form.Height(), 5955);
    EXPECT_EQ(form.Caption(), "Mastline Configuration");
    EXPECT_FALSE(form.Window().windowIcon().isNull());
    EXPECT_EQ(form.ButtonList().IconBox().Width(), 735);
    EXPECT_EQ(form.ButtonList().IconBox().Height(), 705);
    for (forms::PictureBox* page : {&form.GeneralTab(), &form.ButtonTab(), &form.AboutTab()}) {
        EXPECT_EQ(page->Left(), 225);
        EXPECT_EQ(page->Top(), 450);
    }
    EXPECT_EQ(form.TabStrip1().SelectedIndex(), 1);
    EXPECT_TRUE(form.GeneralTab().Visible());
    EXPECT_FALSE(form.ButtonTab().Visible());
    EXPECT_FALSE(form.AboutTab().Visible());
}

TEST_F(DialogCommands, ControlsStandAtTheirPlacesWithTheirCaptions)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 0));
    ConfigForm& form = Open();
    const struct {
        forms::CommandButton& button;
        int left, width;
        std::string caption;
    } commands[] = {{form.Command4(), 675, 1455, "ShutDown "},
                    {form.Command2(), 2280, 1455, "Apply"},
                    {form.Command3(), 3825, 1455, "Cancel"},
                    {form.Command1(), 5400, 1335, "OK"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button.Caption(), c.caption);
        EXPECT_EQ((std::array {c.button.Left(), c.button.Top(), c.button.Width(), c.button.Height()}),
                  (std::array {c.left, 5025, c.width, 375}));
    }
    forms::TabStrip& tabs = form.TabStrip1();
    EXPECT_EQ((std::array {tabs.Left(), tabs.Top(), tabs.Width(), tabs.Height()}),
              (std::array {150, 75, 6645, 4890}));
    ASSERT_EQ(tabs.TabCount(), 3);
    EXPECT_EQ(tabs.TabCaption(2), "Button Configuration");
    EXPECT_EQ(tabs.TabToolTip(1), "Configures general appearances");
    EXPECT_EQ(tabs.TabToolTip(3), "Hidden Treasure...");
    forms::ListBox& list = form.ButtonList().List1();
    EXPECT_EQ((std::array {list.Left(), list.Top(), list.Width(), list.Height()}),
              (std::array {75, 225, 3135, 4110}));
    EXPECT_TRUE(list.Widget()->font().bold());
    const QFont label10 = form.About().Label10().Widget()->font();
    EXPECT_DOUBLE_EQ(label10.pointSizeF(), 15.75);
    EXPECT_TRUE(label10.bold());
    EXPECT_EQ(form.ButtonList().Modify().Caption(), "Modify...");
}

TEST_F(DialogCommands, TabsShowExactlyOnePage)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 1));
    ConfigForm& form = Open();
    const struct {
        int tab;
        bool general, button, about;
    } cases[] = {{2, false, true, false}, {3, false, false, true}, {1, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        SelectTab(c.tab);
        EXPECT_EQ(form.TabStrip1().SelectedIndex(), c.tab);
        EXPECT_EQ(form.GeneralTab().Visible(), c.general);
        EXPECT_EQ(form.ButtonTab().Visible(), c.button);
        EXPECT_EQ(form.AboutTab().Visible(), c.about);
    }
}

TEST_F(DialogCommands, OKSavesEveryPageReleasesTheDialogAndRebuildsTheBar)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 1));
    Open();
    EditEverything();
    ClearCalls();
    Click(Form().Command1());
    EXPECT_EQ(host.Calls, (Calls {"ReloadSettingsOnly", "SetBarEnabled(true)", "ReleaseDialog", "ReloadBar",
                                  "SetBarEnabled(true)"}));
    EXPECT_EQ(FileLines(), (std::vector<std::string> {"*VERSION 2*", "*TEXTURE*", "Metal", "*NUMENTRIES*",
                                                      "2", "*STARTUPSTATE*", "1", "*YOURIQ*", "0", "*Begin*",
                                                      "1", "Name 1", "/icons/icon1.png", "/usr/bin/program1",
                                                      "2", "Editor", "", "/usr/bin/editor"}));
    EXPECT_EQ(model.Entries[1].Name, "Editor");
    EXPECT_EQ(model.Texture, "Metal");
    EXPECT_TRUE(host.BarEnabled);
    Settle();
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(report.Messages.size(), 0u);
}

TEST_F(DialogCommands, ApplySavesAndRebuildsTheBarWhileTheDialogStaysOnItsTab)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 1));
    ConfigForm& form = Open();
    EditEverything();
    SelectTab(2);
    ClearCalls();
    Click(form.Command2());
    EXPECT_EQ(host.Calls, (Calls {"ReloadBar", "SetBarEnabled(false)"}));
    EXPECT_FALSE(host.BarEnabled);
    EXPECT_EQ(FileLines().at(2), "Metal");
    EXPECT_EQ(FileLines().at(4), "2");
    Settle();
    ASSERT_TRUE(dialog && dialog->IsLoaded());
    EXPECT_TRUE(form.IsShown());
    EXPECT_EQ(form.TabStrip1().SelectedIndex(), 2);
    EXPECT_TRUE(form.ButtonTab().Visible());
    EXPECT_EQ(form.ButtonList().List1().ListIndex(), 1);
    EXPECT_TRUE(form.Appearance().Option1(1).Value());

    // Cancel after Apply keeps what Apply saved.
    const std::string saved = FileBytes();
    Click(form.Command3());
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_EQ(model.EntryCount, 2);
}

TEST_F(DialogCommands, CancelAndTheCloseBoxDropEveryEditAndLeaveTheFile)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        WriteSettings(SettingsLines("Marble", "0", "0", 3));
        const std::string before = FileBytes();
        const BarModel saved = model;
        Open();
        EditEverything();
        SelectTab(2);
        Click(Form().ButtonList().Up()); // moves the new entry up
        SelectTab(3);
        ClearCalls();
        if (closeBox)
            PressCloseBox();
        else
            Click(Form().Command3());
        const Calls expected = closeBox
                                   ? Calls {"ReloadSettingsOnly", "SetBarEnabled(true)"}
                                   : Calls {"ReloadSettingsOnly", "SetBarEnabled(true)", "ReleaseDialog"};
        EXPECT_EQ(host.Calls, expected);
        EXPECT_EQ(FileBytes(), before);
        ASSERT_EQ(model.EntryCount, saved.EntryCount);
        // Only the slots in use are read back; the others keep what the edits left, and nothing reads them.
        for (int slot = 0; slot < saved.EntryCount; ++slot)
            EXPECT_EQ(model.Entries[slot], saved.Entries[slot]) << "slot " << slot;
        EXPECT_EQ(host.BarReloads, 0);
        Settle();
        // The close box keeps the dialog object; Cancel releases it.
        EXPECT_EQ(dialog != nullptr, closeBox);
        if (dialog) {
            EXPECT_FALSE(dialog->IsLoaded());
        }

        // The next opening lists the buttons as saved, on the first tab.
        ConfigForm& again = Open();
        EXPECT_EQ(again.ButtonList().List1().ListCount(), 3);
        EXPECT_EQ(again.ButtonList().List1().List(2), "Name 3");
        EXPECT_EQ(again.TabStrip1().SelectedIndex(), 1);
        EXPECT_TRUE(again.GeneralTab().Visible());
        EXPECT_FALSE(again.AboutTab().Visible());
        EXPECT_TRUE(again.Appearance().Option1(2).Value());
        dialog.reset();
        Settle();
    }
}

TEST_F(DialogCommands, ShutDownEndsAtOnceWithoutReadingOrWriting)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 1));
    const std::string before = FileBytes();
    Open();
    EditEverything();
    ClearCalls();
    Click(Form().Command4());
    EXPECT_EQ(host.Calls, (Calls {"ShutDown"}));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(model.EntryCount, 2); // nothing was read back either
}

TEST_F(DialogCommands, AFailedSaveKeepsTheDialogOpenWithEveryEdit)
{
    for (const int command : {1, 2}) {
        SCOPED_TRACE(command == 1 ? "OK" : "Apply");
        WriteSettings(SettingsLines("Flat", "0", "0", 1));
        const std::string before = FileBytes();
        report.Messages.clear();
        ConfigForm& form = Open();
        EditEverything();
        files.FailAt(FaultyCalls::Step::Rename, ENOSPC); // the new file cannot take the old one's place
        ClearCalls();
        Click(command == 1 ? form.Command1() : form.Command2());
        EXPECT_EQ(report.Count("failure"), 1);
        EXPECT_EQ(host.Calls, Calls {});
        EXPECT_FALSE(host.BarEnabled);
        Settle();
        ASSERT_TRUE(dialog && dialog->IsLoaded());
        EXPECT_TRUE(form.IsShown());
        EXPECT_EQ(model.EntryCount, 2);
        EXPECT_EQ(form.ButtonList().List1().List(1), "Editor");
        EXPECT_TRUE(form.Appearance().Option1(1).Value());
        EXPECT_EQ(FileBytes(), before);

        // Once the fault is gone the same edits save.
        files.FailAt(FaultyCalls::Step::None);
        Click(command == 1 ? form.Command1() : form.Command2());
        EXPECT_EQ(FileLines().at(2), "Metal");
        EXPECT_EQ(FileLines().at(15), "Editor");
        dialog.reset();
        Settle();
    }
}

// A file that cannot be read back on a close is reported once, and the model goes back to what the file
// held when the dialog loaded or was last saved, so the cancelled edit is not saved by a later OK.
TEST_F(DialogCommands, CancelOrCloseWithAnUnreadableFileReportsOnceAndDropsTheEdits)
{
    const std::string damaged = "*VERSION 2*\r\n*TEXTURE*\r\nFlat\r\n*NUMENTRIES*\r\nmany\r\n";
    for (const bool closeBox : {false, true}) {
        for (const bool applyFirst : {false, true}) {
            SCOPED_TRACE(std::string(closeBox ? "close box" : "Cancel") + (applyFirst ? " after Apply" : ""));
            WriteSettings(SettingsLines("Flat", "0", "0", 3));
            report.Messages.clear();
            Open();
            SelectTab(2);
            ButtonListPage& page = Form().ButtonList();
            if (applyFirst) {
                Click(page.Delete()); // saved by Apply: the model keeps Name 2 and Name 3
                Click(Form().Command2());
            }
            Click(page.Delete()); // the cancelled edit
            const int kept = applyFirst ? 2 : 3;
            ASSERT_EQ(model.EntryCount, kept - 1);
            const std::string good = FileBytes();
            dir.Write(kSettingsFileName, damaged);
            if (closeBox)
                PressCloseBox();
            else
                Click(Form().Command3());
            Settle();
            EXPECT_EQ(report.Count("failure"), 1);
            EXPECT_EQ(model.EntryCount, kept);
            EXPECT_EQ(model.Entries[0].Name, applyFirst ? "Name 2" : "Name 1");
            EXPECT_TRUE(host.BarEnabled);
            EXPECT_TRUE(!dialog || !dialog->IsLoaded());

            // The file is readable again: the next opening lists the entry, and OK saves it.
            dir.Write(kSettingsFileName, good);
            ConfigForm& again = Open();
            EXPECT_EQ(again.ButtonList().List1().ListCount(), kept);
            Click(again.Command1());
            EXPECT_EQ(FileLines().at(4), std::to_string(kept));
            dialog.reset();
            Settle();
        }
    }
}

TEST_F(DialogCommands, FlagsKeptByTheObjectAreAssignedAgainAtTheNextLoad)
{
    WriteSettings(SettingsLines("Flat", "0", "0", 2));
    Open();
    SelectTab(2);
    Click(Form().ButtonList().Delete());
    Click(Form().ButtonList().Delete());
    EXPECT_EQ(dialog->Flags(), (EditorFlags {true, true, false, true}));
    PressCloseBox();
    Settle();
    ASSERT_NE(dialog, nullptr);

    ConfigForm& form = Open();
    EXPECT_EQ(dialog->Flags(), (EditorFlags {true, false, false, false}));
    forms::Image& remove = form.ButtonList().Delete();
    EXPECT_TRUE(remove.Picture()->IsFrom(kConfigButtons, 10));
    SelectTab(2);
    QTest::mousePress(remove.Widget(), Qt::LeftButton);
    EXPECT_TRUE(remove.Picture()->IsFrom(kConfigButtons, 11)); // press feedback again
    QTest::mouseRelease(remove.Widget(), Qt::LeftButton);
    EXPECT_EQ(form.ButtonList().List1().ListCount(), 1);
}

} // namespace
} // namespace mastline::testing
