// LeftStateProbe.cpp: a widget-test program whose one test asserts nothing wrong but leaves a mouse button
// held, so that the shared test main can be seen to fail it.
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(LeftStateProbe, LeavesTheMiddleButtonHeld)
{
    QWidget window;
    window.setGeometry(100, 100, 200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(window.windowHandle(), Qt::MiddleButton, {}, {10, 10});
}

} // namespace
