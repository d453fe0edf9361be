// QtDesktopTest.cpp: without a window system backend (Qt's offscreen platform) the desktop still places
// windows, and registration leaves them as they are.
#include "platform/QtDesktop.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace mastline {
namespace {

TEST(QtDesktop, PlacesWindowsAndRegistersNothing)
{
    QtDesktop desktop;
    QWidget window;
    const auto handle = static_cast<WindowHandle>(window.winId());
    desktop.SetWindowPos(handle, 960, 704, 64, 1152, Stacking::TopMost);
    const Registration registration = desktop.RegisterAppBar(handle);
    EXPECT_TRUE(registration.Registered) << "a platform without a shell is no failure";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(960, 704, 64, 1152));
    EXPECT_EQ(desktop.WindowTop(handle), 704);
    EXPECT_GT(desktop.ScreenWidthPixels(), 0);
}

// A rebuilt bar is a new window; nothing remembered of the destroyed one may outlive it.
TEST(QtDesktop, ForgetsTheWindowsDestroyed)
{
    QtDesktop desktop;
    auto destroyed = std::make_unique<QWidget>();
    const auto destroyedHandle = static_cast<WindowHandle>(destroyed->winId());
    desktop.SetWindowPos(destroyedHandle, 960, 300, 64, 768, Stacking::TopMost);
    destroyed.reset();
    QWidget rebuilt;
    const auto handle = static_cast<WindowHandle>(rebuilt.winId());
    desktop.SetWindowPos(handle, 960, 40, 64, 768, Stacking::TopMost);
    EXPECT_EQ(desktop.WindowTop(handle), 40);
    EXPECT_EQ(desktop.WindowTop(destroyedHandle), 0) << "the top of a destroyed window was kept";
}

} // namespace
} // namespace mastline
