// ButtonListPageTest.cpp: the list editor worked through its widgets: images, list, boxes, pickers and the
// icon preview, which loads in the background.
#include "platform/pictures/IconLoads.h"
#include "tests/configdialog/DialogFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QTest>

namespace mastline::testing {
namespace {

class ButtonListPageTest : public DialogTest {
protected:
    ButtonListPage& OpenPage(int entries)
    {
        WriteSettings(SettingsLines("Flat", "0", "0", entries));
        Open();
        SelectTab(2);
        return Form().ButtonList();
    }
    static void ClickLine(forms::ListBox& list, int line)
    {
        auto* view = qobject_cast<QListWidget*>(list.Widget());
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(line)).center());
    }
    static bool Shows(forms::Image& image, int picture)
    {
        return image.Picture()->IsFrom(kConfigButtons, picture);
    }
    static std::string PreviewOf(forms::Image& box)
    {
        return box.Picture() ? box.Picture()->Origin().Path : "(none)";
    }
    // The preview comes from the icon workers: runs the event loop until it shows `path`, five seconds at
    // most.
    static bool PreviewShows(forms::Image& box, const std::string& path)
    {
        const QDeadlineTimer deadline(5000);
        while (PreviewOf(box) != path && !deadline.hasExpired())
            QTest::qWait(10);
        return PreviewOf(box) == path;
    }
    // Lets every load started so far finish and hand over what it would.
    static void FinishIconLoads()
    {
        WaitForIconWorkers();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(ButtonListPageTest, CreateTypeAndSetThroughTheWidgets)
{
    ButtonListPage& page = OpenPage(0);
    EXPECT_TRUE(Shows(page.Up(), 3) && Shows(page.Down(), 6) && Shows(page.Create(), 7) &&
                Shows(page.Delete(), 12));
    Click(page.Modify()); // nothing to modify
    EXPECT_FALSE(page.Text1().Enabled());

    Click(page.Create());
    EXPECT_EQ(page.List1().ListCount(), 1);
    EXPECT_EQ(page.List1().ListIndex(), 0);
    EXPECT_EQ(page.Label6().Caption(), "Index: 1");
    EXPECT_EQ(page.Modify().Caption(), "Set");
    EXPECT_EQ(page.Text1().Text(), "New Button");
    for (forms::Control* control : std::initializer_list<forms::Control*> {
             &page.Text1(), &page.Text2(), &page.Text3(), &page.Command8(), &page.Command9()})
        EXPECT_TRUE(control->Enabled());
    EXPECT_TRUE(Shows(page.Up(), 3) && Shows(page.Down(), 6) && Shows(page.Delete(), 10));

    Type(page.Text1(), "Web Browser");
    Type(page.Text2(), "/usr/lib/firefox-esr/firefox-esr");
    Type(page.Text3(), "/usr/share/icons/hicolor/48x48/apps/firefox-esr.png");
    Click(page.Modify());
    EXPECT_EQ(model.Entries[0],
              (ButtonEntry {1, "Web Browser", "/usr/share/icons/hicolor/48x48/apps/firefox-esr.png",
                            "/usr/lib/firefox-esr/firefox-esr"}));
    EXPECT_EQ(page.List1().List(0), "Web Browser");
    EXPECT_EQ(page.Modify().Caption(), "Modify...");
    EXPECT_EQ(page.Text2().Text(), "firefox-esr");
    EXPECT_EQ(page.Text3().Text(), "firefox-esr.png");
    EXPECT_FALSE(page.Text2().Enabled());
    EXPECT_TRUE(PreviewShows(page.IconBox(), "/usr/share/icons/hicolor/48x48/apps/firefox-esr.png"));
}

TEST_F(ButtonListPageTest, ClickingAnotherLineDropsTheTypedValues)
{
    ButtonListPage& page = OpenPage(3);
    Click(page.Modify());
    Type(page.Text1(), "typed but not set");
    // Selecting the third line leaves edit mode without storing, and the boxes take that entry's
    // values.
    ClickLine(page.List1(), 2);
    EXPECT_EQ(page.List1().ListIndex(), 2);
    EXPECT_EQ(page.Text1().Text(), "Name 3");
    EXPECT_EQ(page.Text2().Text(), "program3");
    EXPECT_EQ(page.Modify().Caption(), "Modify...");
    EXPECT_FALSE(page.Text1().Enabled());
    EXPECT_EQ(model.Entries[0].Name, "Name 1");
    EXPECT_TRUE(Shows(page.Up(), 1) && Shows(page.Down(), 6));
}

TEST_F(ButtonListPageTest, MovesAndDeletesFollowTheSelection)
{
    ButtonListPage& page = OpenPage(3);
    ClickLine(page.List1(), 1);
    // The order becomes Name 2, Name 1, Name 3, and the selection moves with the entry to index 0.
    Click(page.Up());
    EXPECT_EQ(page.List1().List(0), "Name 2");
    EXPECT_EQ(page.List1().ListIndex(), 0);
    EXPECT_TRUE(Shows(page.Up(), 3) && Shows(page.Down(), 4));
    Click(page.Up()); // disabled: nothing moves
    EXPECT_EQ(page.List1().List(0), "Name 2");
    // Name 1 moves up into index 0, and the selection stays on that index.
    Click(page.Delete());
    EXPECT_EQ(page.List1().ListCount(), 2);
    EXPECT_EQ(page.List1().List(0), "Name 1");
    EXPECT_EQ(page.List1().ListIndex(), 0);
    EXPECT_EQ(page.Label6().Caption(), "Index: 1");
}

TEST_F(ButtonListPageTest, PressFeedbackOnlyOnImagesThatLookEnabled)
{
    ButtonListPage& page = OpenPage(1); // Up and Down disabled, Create and Delete enabled
    const struct {
        forms::Image& image;
        // For the disabled Up and Down both numbers are equal, since a press must not change their
        // picture.
        int before, pressed;
    } cases[] = {{page.Up(), 3, 3}, {page.Down(), 6, 6}, {page.Create(), 7, 8}, {page.Delete(), 10, 11}};
    for (const auto& c : cases) {
        QTest::mousePress(c.image.Widget(), Qt::RightButton);
        EXPECT_TRUE(Shows(c.image, c.pressed)) << c.pressed;
        QTest::mouseRelease(c.image.Widget(), Qt::RightButton); // no Click for the right button
        EXPECT_TRUE(Shows(c.image, c.before)) << c.before;
    }
    EXPECT_EQ(page.List1().ListCount(), 1);
}

TEST_F(ButtonListPageTest, PickersOfferTheirFiltersFillTheBoxAndCancelChangesNothing)
{
    ButtonListPage& page = OpenPage(1);
    Click(page.Modify());
    const std::vector<std::string>& filters = chooser.Filters;
    chooser.Answer = "/usr/bin/xterm";
    Click(page.Command8());
    chooser.Answer = "/usr/share/pixmaps/xterm-color_48x48.xpm";
    Click(page.Command9());
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].rfind("Applications (*.exe)|*.exe|", 0), 0u) << filters[0];
    EXPECT_NE(filters[0].find("|*"), std::string::npos);
    EXPECT_EQ(filters[1].rfind("Icons (*.ico)|*.ico|", 0), 0u) << filters[1];
    for (const char* pattern : {"*.png", "*.svg", "*.xpm", "*.bmp"})
        EXPECT_NE(filters[1].find(pattern), std::string::npos) << pattern;
    EXPECT_EQ(page.Text2().Text(), "/usr/bin/xterm");
    EXPECT_EQ(page.Text3().Text(), "/usr/share/pixmaps/xterm-color_48x48.xpm");
    EXPECT_TRUE(PreviewShows(page.IconBox(), "/usr/share/pixmaps/xterm-color_48x48.xpm"));
    EXPECT_EQ(model.Entries[0].ProgramPath, "/usr/bin/program1"); // only Set stores

    chooser.Answer.reset();
    Click(page.Command8());
    Click(page.Command9());
    EXPECT_EQ(page.Text2().Text(), "/usr/bin/xterm");
    EXPECT_EQ(page.Text3().Text(), "/usr/share/pixmaps/xterm-color_48x48.xpm");
    FinishIconLoads();
    EXPECT_EQ(PreviewOf(page.IconBox()), "/usr/share/pixmaps/xterm-color_48x48.xpm");

    Click(page.Modify());
    EXPECT_EQ(model.Entries[0].ProgramPath, "/usr/bin/xterm");
    EXPECT_EQ(page.Text2().Text(), "xterm");
    EXPECT_EQ(page.Text3().Text(), ""); // a title of 21 characters does not fit the 20-byte buffer
}

// A slow icon file, or a long lookup in a broad icon theme, never holds up the dialog: it opens and works
// while the preview is on its way, and the preview shows when the load is done.
TEST_F(ButtonListPageTest, TheDialogWorksWhileThePreviewLoadsAndShowsItWhenItComes)
{
    std::vector<std::string> lines = SettingsLines("Flat", "0", "0", 2);
    lines[12] = "/icons/slow-first.png";
    WriteSettings(lines);
    Open();
    SelectTab(2);
    ButtonListPage& page = Form().ButtonList();
    EXPECT_EQ(PreviewOf(page.IconBox()), "(none)") << "the load is still held";
    EXPECT_EQ(page.Text1().Text(), "Name 1");
    Click(page.Modify());
    EXPECT_EQ(page.Modify().Caption(), "Set");
    EXPECT_TRUE(page.Text1().Enabled());

    pictures.ReleaseSlowLoads();
    EXPECT_TRUE(PreviewShows(page.IconBox(), "/icons/slow-first.png"));
}

// The preview of an entry that is no longer selected when its load ends never replaces the one shown now,
// nor does a load for the entry's icon before it was edited.
TEST_F(ButtonListPageTest, ALateLoadForAnotherEntryDoesNotReplaceThePreview)
{
    std::vector<std::string> lines = SettingsLines("Flat", "0", "0", 3);
    lines[12] = "/icons/slow-first.png";
    lines[16] = "/icons/slow-second.png";
    WriteSettings(lines);
    Open();
    SelectTab(2);
    ButtonListPage& page = Form().ButtonList();
    ClickLine(page.List1(), 1);
    EXPECT_EQ(PreviewOf(page.IconBox()), "(none)") << "not the first entry's, nor the second's yet";
    Click(page.Modify());
    Type(page.Text3(), "/icons/third.png");
    Click(page.Modify()); // Set: the second entry now has a fast icon
    ClickLine(page.List1(), 2);
    ASSERT_TRUE(PreviewShows(page.IconBox(), "/icons/icon3.png"));

    pictures.ReleaseSlowLoads();
    FinishIconLoads(); // the held loads end after the shown one
    EXPECT_EQ(PreviewOf(page.IconBox()), "/icons/icon3.png");
    ClickLine(page.List1(), 1);
    EXPECT_TRUE(PreviewShows(page.IconBox(), "/icons/third.png"));
    FinishIconLoads();
    EXPECT_EQ(PreviewOf(page.IconBox()), "/icons/third.png");
}

// An icon path without a leading '/' names a file in the settings folder, not in the folder the bar was
// started in; the entry keeps the path as written.
TEST_F(ButtonListPageTest, ARelativeIconPathIsPreviewedFromTheSettingsFolder)
{
    std::vector<std::string> lines = SettingsLines("Flat", "0", "0", 1);
    lines[12] = "icons/fonts.ico";
    WriteSettings(lines);
    Open();
    SelectTab(2);
    ButtonListPage& page = Form().ButtonList();
    EXPECT_TRUE(PreviewShows(page.IconBox(), dir.File("icons/fonts.ico"))) << PreviewOf(page.IconBox());
    EXPECT_EQ(page.Text3().Text(), "fonts.ico");
    Click(page.Modify());
    EXPECT_EQ(page.Text3().Text(), "icons/fonts.ico");
}

// A bare name is a file of the settings folder only where one stands there, as Programs says; else it stays
// a name for the icon themes.
TEST_F(ButtonListPageTest, ABareIconNameIsAFileOfTheSettingsFolderOnlyWhereOneStandsThere)
{
    std::vector<std::string> lines = SettingsLines("Flat", "0", "0", 2);
    lines[12] = "fonts.ico";
    lines[16] = "utilities-terminal";
    programs.Described[dir.File("fonts.ico")] = {ProgramKind::PlainFile, "fonts.ico", {}, {}};
    WriteSettings(lines);
    Open();
    SelectTab(2);
    ButtonListPage& page = Form().ButtonList();
    EXPECT_TRUE(PreviewShows(page.IconBox(), dir.File("fonts.ico"))) << PreviewOf(page.IconBox());
    ClickLine(page.List1(), 1);
    EXPECT_TRUE(PreviewShows(page.IconBox(), "utilities-terminal")) << PreviewOf(page.IconBox());
}

TEST_F(ButtonListPageTest, TextsRoundTripThroughTheFileUnvalidatedAndUnchanged)
{
    // A path of bytes that are no UTF-8 (an old file's code page), a long path, non-ASCII and empty texts.
    std::vector<std::string> lines = SettingsLines("Flat", "0", "0", 1);
    // Ten header lines come first, then number, name, icon and program, so 12 and 13 are the first
    // entry's icon and program.
    lines[12] = "/opt/caf\xe9/ic\xf4ne.ico";
    lines[13] = "/opt/caf\xe9/run";
    WriteSettings(lines);
    Open();
    SelectTab(2);
    ButtonListPage& page = Form().ButtonList();
    Click(page.Modify());
    Click(page.Modify()); // Set without a change keeps every byte
    EXPECT_EQ(model.Entries[0].ProgramPath, "/opt/caf\xe9/run");
    EXPECT_EQ(model.Entries[0].IconPath, "/opt/caf\xe9/ic\xf4ne.ico");

    const std::string longPath = "/srv/" + std::string(600, 'x') + "/tool";
    Click(page.Create());
    Type(page.Text1(), "Caf\xc3\xa9 \xe2\x98\x95 na\xc3\xafve");
    Type(page.Text2(), longPath);
    Type(page.Text3(), "");
    Click(page.Modify());
    // OK leads to the release of the dialog during Settle, so page must not be used after that;
    // the last check opens a new dialog.
    Click(Form().Command1());
    Settle();
    const std::vector<std::string> file = FileLines();
    // 10 header lines and 2 entries of 4 lines make 18, with the second entry's name, icon and
    // program at 15, 16 and 17.
    ASSERT_EQ(file.size(), 18u);
    EXPECT_EQ(file[12], "/opt/caf\xe9/ic\xf4ne.ico");
    EXPECT_EQ(file[13], "/opt/caf\xe9/run");
    EXPECT_EQ(file[15], "Caf\xc3\xa9 \xe2\x98\x95 na\xc3\xafve");
    EXPECT_EQ(file[16], "");
    EXPECT_EQ(file[17], longPath);
    EXPECT_EQ(Open().ButtonList().List1().List(1), "Caf\xc3\xa9 \xe2\x98\x95 na\xc3\xafve");
}

} // namespace
} // namespace mastline::testing
