// DialogKeyboardTest.cpp: the dialog from the keyboard (Escape, Tab and Space through the list editor) and
// what screen readers are told about its controls.
#include "tests/configdialog/DialogFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace mastline::testing {
namespace {

class DialogKeyboard : public DialogTest {
protected:
    ButtonListPage& OpenActivePage(int entries)
    {
        WriteSettings(SettingsLines("Flat", "0", "0", entries));
        Open();
        QWidget& window = Form().Window();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        SelectTab(2);
        return Form().ButtonList();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
    // Presses Tab until the focus reaches the widget; the controls passed on the way, by their widgets.
    static std::vector<QWidget*> TabTo(QWidget* target)
    {
        std::vector<QWidget*> passed;
        for (int step = 0; step < 40 && Focus() != target; ++step) {
            Key(Qt::Key_Tab);
            passed.push_back(Focus());
        }
        return passed;
    }
    static bool Shows(forms::Image& image, int picture)
    {
        return image.Picture()->IsFrom(kConfigButtons, picture);
    }
};

// From the list, Tab visits every command of the editor in the order of the page, and only those that are
// enabled: outside edit mode the boxes and the pickers are passed over.
TEST_F(DialogKeyboard, TabVisitsTheEditorsCommandsInThePagesOrder)
{
    ButtonListPage& page = OpenActivePage(2);
    page.List1().Widget()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), page.List1().Widget());
    const std::vector<QWidget*> outsideEditMode {page.Up().Widget(), page.Down().Widget(),
                                                 page.Create().Widget(), page.Delete().Widget(),
                                                 page.Modify().Widget()};
    EXPECT_EQ(TabTo(page.Modify().Widget()), outsideEditMode);

    Key(Qt::Key_Space); // Modify: edit mode
    ASSERT_EQ(page.Modify().Caption(), "Set");
    page.List1().Widget()->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> inEditMode {
        page.Up().Widget(),       page.Down().Widget(),  page.Create().Widget(),   page.Delete().Widget(),
        page.Text1().Widget(),    page.Text2().Widget(), page.Command8().Widget(), page.Text3().Widget(),
        page.Command9().Widget(), page.Modify().Widget()};
    EXPECT_EQ(TabTo(page.Modify().Widget()), inEditMode);
}

// A whole edit without the mouse: Create, a name typed, a program picked, Set, then the entry moved up.
TEST_F(DialogKeyboard, SpacePressesThePictureButtonsAndThePickers)
{
    ButtonListPage& page = OpenActivePage(1);
    chooser.Answer = "/usr/bin/gimp";
    page.List1().Widget()->setFocus(Qt::TabFocusReason);
    TabTo(page.Create().Widget());

    QTest::keyPress(Focus(), Qt::Key_Space);
    EXPECT_TRUE(Shows(page.Create(), 8)) << "pressed while the key is held";
    QTest::keyRelease(Focus(), Qt::Key_Space);
    ASSERT_EQ(model.EntryCount, 2);
    EXPECT_TRUE(Shows(page.Create(), 7));
    EXPECT_EQ(page.Modify().Caption(), "Set");

    TabTo(page.Text1().Widget());
    QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), "Paint");
    TabTo(page.Command8().Widget());
    Key(Qt::Key_Space);
    EXPECT_EQ(page.Text2().Text(), "/usr/bin/gimp");
    TabTo(page.Modify().Widget());
    Key(Qt::Key_Space); // Set
    EXPECT_EQ(model.Entries[1].Name, "Paint");
    EXPECT_EQ(model.Entries[1].ProgramPath, "/usr/bin/gimp");

    page.List1().Widget()->setFocus(Qt::TabFocusReason);
    TabTo(page.Up().Widget());
    Key(Qt::Key_Space);
    EXPECT_EQ(model.Entries[0].Name, "Paint");
    EXPECT_EQ(page.List1().ListIndex(), 0);
    Key(Qt::Key_Space); // Up is now disabled: its guard holds for the keyboard too
    EXPECT_EQ(model.Entries[0].Name, "Paint");
    EXPECT_TRUE(Shows(page.Up(), 3));
}

// Escape is Cancel wherever the focus is: the edits are dropped and the dialog goes.
TEST_F(DialogKeyboard, EscapeCancels)
{
    ButtonListPage& page = OpenActivePage(2);
    Click(page.Delete());
    Click(page.Modify());
    page.Text1().Widget()->setFocus();
    ClearCalls();
    Key(Qt::Key_Escape);
    EXPECT_EQ(host.Calls,
              (std::vector<std::string> {"ReloadSettingsOnly", "SetBarEnabled(true)", "ReleaseDialog"}));
    EXPECT_EQ(model.EntryCount, 2);
    Settle();
    EXPECT_EQ(dialog, nullptr);
}

std::string Name(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "<none>";
}

QAccessible::Role Role(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

TEST_F(DialogKeyboard, ScreenReadersHearEachControlByItsLabel)
{
    ButtonListPage& page = OpenActivePage(1);
    const struct {
        forms::Control& control;
        std::string name;
        QAccessible::Role role;
    } controls[] = {
        {page.List1(), "Buttons", QAccessible::List},
        {page.Text1(), "Name", QAccessible::EditableText},
        {page.Text2(), "Path", QAccessible::EditableText},
        {page.Text3(), "Icon", QAccessible::EditableText},
        {page.Up(), "Up", QAccessible::Button},
        {page.Down(), "Down", QAccessible::Button},
        {page.Create(), "Create", QAccessible::Button},
        {page.Delete(), "Delete", QAccessible::Button},
        {page.Command8(), "Choose the program file", QAccessible::Button},
        {page.Command9(), "Choose the icon file", QAccessible::Button},
        {page.Modify(), "Modify...", QAccessible::Button},
        {Form().Command3(), "Cancel", QAccessible::Button},
        {page.IconBox(), "Icon preview", QAccessible::Graphic},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(c.control.Widget()), c.name);
        EXPECT_EQ(Role(c.control.Widget()), c.role);
    }
}

// A screen reader presses a picture button through its press action, with the button's own guard.
TEST_F(DialogKeyboard, APictureButtonsPressActionRunsItsCommand)
{
    ButtonListPage& page = OpenActivePage(1);
    QAccessibleInterface* create = QAccessible::queryAccessibleInterface(page.Create().Widget());
    ASSERT_NE(create, nullptr);
    ASSERT_NE(create->actionInterface(), nullptr);
    EXPECT_TRUE(create->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    create->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model.EntryCount, 2);
    EXPECT_EQ(page.List1().List(1), "New Button");
}

} // namespace
} // namespace mastline::testing
