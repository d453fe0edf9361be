// CommandButtonTest.cpp: the button raises Click for mouse and keyboard, never while disabled.
#include "forms/CommandButton.h"

#include "tests/forms/HostWindow.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

// Drives a real button widget with synthetic mouse and key events and counts how often its Click
// callback runs. Each test builds a host window first, puts the button in it, and shows the window
// before sending input. The tests pin down that a left click and the space key each count once,
// that a disabled button and the right mouse button count nothing, and that a handler may delete
// its own button while it is still running.
TEST(CommandButton, ClickComesFromTheMouseAndTheSpaceKeyButNotWhileDisabled)
{
    HostWindow host;
    CommandButton button(host.Widget());
    button.Move(4500, 825, 2040, 765);
    button.SetCaption("Convert");
    host.Show();
    int clicks = 0;
    button.Click = [&] { ++clicks; };

    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    button.Widget()->setFocus();
    QTest::keyClick(button.Widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(false);
    // The count stays at 2 from the two inputs above, so a third call would show up as 3.
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.Caption(), "Convert");
}

TEST(CommandButton, TheRightButtonDoesNotClick)
{
    HostWindow host;
    CommandButton button(host.Widget());
    button.Move(0, 0, 1455, 375);
    host.Show();
    int clicks = 0;
    button.Click = [&] { ++clicks; };
    QTest::mouseClick(button.Widget(), Qt::RightButton);
    EXPECT_EQ(clicks, 0);
}

// OK unloads the window whose button was pressed, from inside the button's Click.
TEST(CommandButton, AClickHandlerMayDestroyTheButton)
{
    HostWindow host;
    auto button = std::make_unique<CommandButton>(host.Widget());
    button->Move(0, 0, 1455, 375);
    host.Show();
    // QPointer turns null by itself when the widget is destroyed, so it can still be asked after
    // the button is gone.
    const QPointer<QWidget> widget = button->Widget();
    int clicks = 0;
    button->Click = [&] {
        ++clicks;
        // This destroys the button, and with it the Click member being run, before the mouse event
        // has finished.
        button.reset();
    };
    QTest::mouseClick(widget, Qt::LeftButton);
    // No event loop runs here, so a deletion put off with deleteLater would stay pending; this
    // carries it out before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(widget.isNull()) << "the widget went with its control";
}

} // namespace
} // namespace mastline::forms
