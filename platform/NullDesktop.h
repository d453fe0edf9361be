// NullDesktop.h: a desktop with one fixed monitor and no shell, for tests and for places with no desktop.
#pragma once

#include "platform/Desktop.h"
#include "platform/NoButtonKeys.h"

#include <map>

namespace mastline {

// Places Qt windows exactly where asked and remembers their tops; registers nothing, reserves nothing and
// takes no keys.
// The monitor and the cursor are what the owner sets; ChangeMonitor tells the handler of a change.
class NullDesktop : public Desktop {
public:
    ScreenRect Monitor() const override { return m_monitor; }
    TwipsPerPixel Twips() const override { return m_twips; }
    void SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;
    ScreenPoint CursorPos() const override { return m_cursor; }
    // As last placed; 0 for a window never placed.
    std::int32_t WindowTop(WindowHandle window) const override;
    Registration RegisterAppBar(WindowHandle) override { return {}; }
    void ReserveSpace(WindowHandle, const ScreenRect&) override {}
    void MarkSecondaryWindow(WindowHandle, WindowHandle) override {}
    std::unique_ptr<ButtonKeys> TakeButtonKeys(std::function<void(int)>) override
    {
        return std::make_unique<NoButtonKeys>();
    }
    void OnMonitorsChanged(std::function<void()> handler) override { m_monitorsChanged = std::move(handler); }
    void OnScreenViewChanged(std::function<void(ScreenView)> handler) override
    {
        m_screenViewChanged = std::move(handler);
    }

    void SetCursor(ScreenPoint cursor) { m_cursor = cursor; }
    void SetTwips(TwipsPerPixel twips) { m_twips = twips; }
    // Sets the monitor and, when it differs, calls the handler as the window system would.
    void ChangeMonitor(const ScreenRect& monitor);
    // Tells the handler, if there is one, that the screen was blanked or shows again.
    void ChangeScreenView(ScreenView view);
    bool WatchesScreenView() const { return static_cast<bool>(m_screenViewChanged); }

private:
    ScreenRect m_monitor {0, 0, 1024, 768};
    TwipsPerPixel m_twips {};
    ScreenPoint m_cursor {};
    std::map<WindowHandle, std::int32_t> m_tops;
    std::function<void()> m_monitorsChanged;
    std::function<void(ScreenView)> m_screenViewChanged;
};

} // namespace mastline
