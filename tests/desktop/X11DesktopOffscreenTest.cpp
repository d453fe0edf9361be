// X11DesktopOffscreenTest.cpp: without an X server (Qt's offscreen platform) the desktop still places
// windows, and registration leaves them as they are.
#include "platform/desktop/X11Desktop.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(X11DesktopOffscreen, PlacesWindowsAndRegistersNothing)
{
    X11Desktop desktop;
    QWidget window;
    desktop.SetWindowPos(window, 960, 704, 64, 1152, Stacking::TopMost);
    desktop.RegisterAppBar(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(960, 704, 64, 1152));
    EXPECT_EQ(desktop.WindowTop(window), 704);
    EXPECT_GT(desktop.ScreenWidthPixels(), 0);
}

} // namespace
} // namespace mastline
