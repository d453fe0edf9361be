// ApplicationStateTest.cpp: the check that every widget test leaves the application as it found it names
// each kind of thing a test can leave behind, and nothing once it is undone.
#include "tests/support/ApplicationState.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace mastline::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A shown window for the input to go to.
class Target {
public:
    Target()
    {
        m_window.setObjectName("target");
        m_window.setGeometry(100, 100, 200, 200);
        m_window.show();
        (void)QTest::qWaitForWindowExposed(&m_window);
    }
    QWidget& Widget() { return m_window; }
    QWindow* Window() { return m_window.windowHandle(); }

private:
    QWidget m_window;
};

struct LeftCase {
    const char* What;
    // Leaves one thing behind on the target and returns how to undo it.
    std::function<std::function<void()>(Target&)> Leave;
    const char* Named;
};

void PrintTo(const LeftCase& c, std::ostream* out)
{
    *out << c.What;
}

class LeftBehind : public ::testing::TestWithParam<LeftCase> {
protected:
    Target target;
};

TEST_P(LeftBehind, IsNamedUntilItIsUndone)
{
    const LeftCase& c = GetParam();
    const ApplicationState before = ApplicationState::Now();
    const std::function<void()> undo = c.Leave(target);
    const std::vector<std::string> left = WhatWasLeft(before, ApplicationState::Now());
    undo();
    EXPECT_THAT(left, Contains(HasSubstr(c.Named)));
    EXPECT_THAT(WhatWasLeft(before, ApplicationState::Now()), IsEmpty());
}

const LeftCase kLeftCases[] = {
    {"a button pressed in a window",
     [](Target& t) {
         QTest::mousePress(t.Window(), Qt::LeftButton, {}, {10, 10});
         return [&t] { QTest::mouseRelease(t.Window(), Qt::LeftButton, {}, {10, 10}); };
     },
     "The application still holds the left mouse button pressed."},
    // QTest sends a widget the double click without the release that follows it.
    {"a double click sent to a widget",
     [](Target& t) {
         QTest::mouseDClick(&t.Widget(), Qt::RightButton);
         return [&t] { QTest::mouseRelease(&t.Widget(), Qt::RightButton); };
     },
     "QTest still holds the right mouse button pressed"},
    {"keys held through a click",
     [](Target& t) {
         QTest::mouseClick(t.Window(), Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, {10, 10});
         return [&t] { QTest::mouseMove(t.Window(), {20, 20}); };
     },
     "The application still holds the Shift and Alt keys pressed."},
    {"a window left open",
     [](Target&) {
         auto window = std::make_shared<QWidget>();
         window->setObjectName("leaked");
         window->setWindowTitle("Leaked");
         window->show();
         return [window]() mutable { window.reset(); };
     },
     "A window is still open: QWidget named leaked 'Leaked'."},
    {"a hidden window that was never deleted",
     [](Target&) {
         auto window = std::make_shared<QDialog>();
         return [window]() mutable { window.reset(); };
     },
     "A hidden window is still alive (never deleted, or its deferred deletion never ran): QDialog."},
    {"a popup",
     [](Target& t) {
         auto menu = std::make_shared<QMenu>(&t.Widget());
         menu->addAction("Item");
         menu->popup({150, 150});
         return [menu]() mutable { menu.reset(); };
     },
     "A popup is still open: QMenu."},
    {"a modal dialog",
     [](Target& t) {
         auto dialog = std::make_shared<QDialog>(&t.Widget());
         dialog->setModal(true);
         dialog->show();
         return [dialog]() mutable { dialog.reset(); };
     },
     "A modal window is still open: QDialog."},
    {"a tooltip",
     [](Target& t) {
         QToolTip::showText({150, 150}, "Left behind", &t.Widget());
         return [] {
             QToolTip::hideText(); // which fades it out over a while, and deletes it later
             (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         };
     },
     "A tooltip is still shown: 'Left behind'."},
    {"a mouse grab",
     [](Target& t) {
         t.Widget().grabMouse();
         return [&t] { t.Widget().releaseMouse(); };
     },
     "A widget still grabs the mouse: QWidget named target."},
    {"a keyboard grab",
     [](Target& t) {
         t.Widget().grabKeyboard();
         return [&t] { t.Widget().releaseKeyboard(); };
     },
     "A widget still grabs the keyboard: QWidget named target."},
    {"an override cursor",
     [](Target&) {
         QGuiApplication::setOverrideCursor(Qt::WaitCursor);
         return [] { QGuiApplication::restoreOverrideCursor(); };
     },
     "An override cursor is still set."},
    {"another default locale",
     [](Target&) {
         const QLocale before;
         QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
         return [before] { QLocale::setDefault(before); };
     },
     "The default locale is still is_IS, not "},
};

INSTANTIATE_TEST_SUITE_P(Leftovers, LeftBehind, ::testing::ValuesIn(kLeftCases));

// What was there before the test is the test's starting point, not its leftover.
TEST(LeftBehindBefore, IsNotBlamedOnTheTest)
{
    Target target;
    QTest::mousePress(target.Window(), Qt::LeftButton, {}, {10, 10});
    const ApplicationState before = ApplicationState::Now();
    EXPECT_THAT(WhatWasLeft(before, ApplicationState::Now()), IsEmpty());
    QTest::mouseRelease(target.Window(), Qt::LeftButton, {}, {10, 10});
}

} // namespace
} // namespace mastline::testing
