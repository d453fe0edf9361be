// QtDesktop.h: the desktop where the bar has no window system backend: Qt's screen and Qt's placement.
#pragma once

#include "platform/Desktop.h"

#include <QTimer>
#include <functional>
#include <map>

namespace mastline {

// What main chooses when Qt runs on neither X11 nor Wayland (offscreen, VNC, ...): the monitor is Qt's
// primary screen, read anew when Qt's screens change; windows are placed and raised through Qt alone; there
// is no shell to register with, no space to reserve and no key to take. Make it after the QApplication.
class QtDesktop : public Desktop {
public:
    QtDesktop();
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    ScreenRect Monitor() const override { return m_monitor; }
    TwipsPerPixel Twips() const override;
    // Geometry as given, also past the screen's edge; top-most windows are raised.
    void SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;
    ScreenPoint CursorPos() const override;
    // As last placed; for a window never placed, where Qt has it.
    std::int32_t WindowTop(WindowHandle window) const override;
    // Registers nothing and reports success: there is no shell to fail.
    Registration RegisterAppBar(WindowHandle) override { return {}; }
    void ReserveSpace(WindowHandle, const ScreenRect&) override {}
    // Only the transient tie to the owner, through Qt.
    void MarkSecondaryWindow(WindowHandle window, WindowHandle owner) override;
    std::unique_ptr<ButtonKeys> TakeButtonKeys(std::function<void(int number)> pressed) override;
    void OnMonitorsChanged(std::function<void()> handler) override { m_monitorsChanged = std::move(handler); }

private:
    void ScreensChanged();

    ScreenRect m_monitor;
    std::map<WindowHandle, std::int32_t> m_tops;
    std::function<void()> m_monitorsChanged;
    QTimer m_settle; // gathers the burst of signals one change brings into one reading
};

} // namespace mastline
