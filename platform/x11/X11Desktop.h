// X11Desktop.h: the screen, window placement, the cursor and dock registration over Qt and X11.
#pragma once

#include "platform/Desktop.h"
#include "platform/StartupFeedback.h"
#include "platform/x11/MonitorChoice.h"

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mastline {

class EwmhConnection;
class ScreenSaverWatch;
class X11Connection;
class X11EventWatch;

enum class SpaceReservation { Reserve, None };

struct X11DesktopOptions {
    std::string MonitorName; // a RandR monitor name; empty for the primary monitor
    SpaceReservation Reservation {SpaceReservation::Reserve};
    // Where sentences go that must not stop the bar (an unknown monitor name): stderr by default.
    std::function<void(const std::string&)> Warn;
};

// Sizes and positions are Qt's device-independent pixels, the unit of the bar's widgets. It speaks on Qt's
// X11 connection, which it is made with (see X11Connection::OfQt): without one there is no X11 backend. When
// the server did not answer for the atoms, the registration, the dock properties and the reserved space are
// left out.
class X11Desktop : public Desktop {
public:
    explicit X11Desktop(std::unique_ptr<X11Connection> connection, X11DesktopOptions options = {});
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The chosen monitor, else the primary one, as the X server lists them; without RandR monitors, the
    // whole root window. In Qt's pixels: the corner as the server has it, the size divided by the scale.
    // Read anew when the server or Qt reports a change of the screens.
    ScreenRect Monitor() const override;
    TwipsPerPixel Twips() const override;

    // Moves, sizes, shows and, top-most, raises the window; its geometry is exactly the one given, also
    // past the screen's edge, and at a fractional scale a window that ends on the monitor's right edge
    // ends on it in the server's pixels too. Window managers read a window's type only when it is mapped, and
    // the bar registers after its first placement, so a top-most placement of a window that is not shown
    // marks it as a dock (see RegisterAppBar) before showing it. With no window manager to keep it above, a
    // top-most window is raised again whenever another window is mapped.
    void SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;

    ScreenPoint CursorPos() const override;

    // The window's top on the screen as the X server has it, so that a move by the window manager or
    // another program counts. A placement that the window manager has not yet carried out still counts
    // as done: while the server reports the top before it, the placed top is given.
    std::int32_t WindowTop(WindowHandle window) const override;

    // Makes the window an EWMH dock: type dock; above, skip taskbar, skip pager, sticky; every desktop;
    // never the keyboard focus. A mapped window gets the states by a request to the window manager.
    // Fails, with a sentence, when the X server does not answer the registration's atoms.
    Registration RegisterAppBar(WindowHandle window) override;

    // _NET_WM_STRUT_PARTIAL and _NET_WM_STRUT on the right edge over the rows of the rectangle that lie
    // on its monitor. Nothing with SpaceReservation::None.
    void ReserveSpace(WindowHandle window, const ScreenRect& rectangle) override;

    void OnMonitorsChanged(std::function<void()> handler) override;
    // From the server's screen saver (MIT-SCREEN-SAVER): see ScreenSaverWatch.
    void OnScreenViewChanged(std::function<void(ScreenView)> handler) override;

    // The monitors the server lists, as last read, in the server's device pixels.
    const std::vector<MonitorInfo>& Monitors() const { return m_monitors; }

    // Skip taskbar and skip pager, and WM_TRANSIENT_FOR the owner.
    void MarkSecondaryWindow(WindowHandle window, WindowHandle owner) override;

    // Super+1 to Super+0, grabbed on the root window: see X11ButtonKeys.
    std::unique_ptr<ButtonKeys> TakeButtonKeys(std::function<void(int number)> pressed) override;

    // The startup notification on the desktop's connection; it lives shorter than the desktop.
    std::unique_ptr<StartupFeedback> MakeStartupFeedback() const;

private:
    struct Placed {
        std::int32_t Top {0};
        std::int32_t PreviousTop {0};
    };
    void ForgetDestroyedWindows();
    void PlaceOnServer(WindowHandle window, const ScreenRect& logical);
    void ReadMonitors();
    void ScreensChanged();
    void AnotherWindowMapped(std::uint32_t window);
    void Warn(const std::string& sentence) const;

    X11DesktopOptions m_options;
    std::unique_ptr<X11Connection> m_connection;
    std::unique_ptr<EwmhConnection> m_ewmh; // none when the server did not answer for the atoms
    std::unique_ptr<X11EventWatch> m_watch;
    std::unique_ptr<ScreenSaverWatch> m_screenSaver;
    std::function<void(ScreenView)> m_screenViewChanged;
    std::vector<MonitorInfo> m_monitors;
    MonitorChoice m_choice;
    ScreenRect m_root;
    std::map<WindowHandle, Placed> m_placed;
    std::vector<WindowHandle> m_topMost;
    std::function<void()> m_monitorsChanged;
    QTimer m_settle; // gathers the burst of notifications one change brings into one reading
    std::string m_lastStrutWarning;
};

} // namespace mastline
