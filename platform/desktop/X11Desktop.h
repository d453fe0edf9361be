// X11Desktop.h: the screen, window placement, the cursor and dock registration over Qt and X11.
#pragma once

#include "platform/Desktop.h"

#include <memory>

namespace mastline {

class EwmhConnection;

// Sizes and positions are Qt's device-independent pixels, the unit of the bar's widgets. On a platform
// other than xcb (offscreen, for instance) the registration and the dock properties are left out.
class X11Desktop : public Desktop {
public:
    X11Desktop();
    ~X11Desktop() override;

    // The whole primary screen, not its work area.
    std::int32_t ScreenWidthPixels() const override;
    std::int32_t ScreenHeightPixels() const override;

    // Moves, sizes, shows and, top-most, raises the window; its geometry is exactly the one given, also
    // past the screen's edge. Window managers read a window's type only when it is mapped, and the bar
    // registers after its first placement, so a top-most placement of a window that is not shown marks
    // it as a dock (see RegisterAppBar) before showing it.
    void SetWindowPos(QWidget& window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;

    ScreenPoint CursorPos() const override;

    // The window's top in the terms SetWindowPos places it (the frameless bar has no frame), so that a
    // drag step that adds to it does not creep by a frame's height: the last placement at once, then
    // what the window system reports.
    std::int32_t WindowTop(const QWidget& window) const override;

    // Makes the window an EWMH dock: type dock; above, skip taskbar, skip pager, sticky; every desktop;
    // never the keyboard focus; no strut, so no screen space is reserved. A mapped window gets the
    // states by a request to the window manager.
    void RegisterAppBar(QWidget& window) override;

    // Skip taskbar and skip pager, and WM_TRANSIENT_FOR the owner.
    void MarkSecondaryWindow(QWidget& window, QWidget& owner) override;

private:
    EwmhConnection* Ewmh();

    std::unique_ptr<EwmhConnection> m_ewmh;
    bool m_ewmhTried {false};
};

} // namespace mastline
