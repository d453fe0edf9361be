// WaylandDesktop.h: the screen, window placement, the cursor and the reserved space as a layer-shell surface.
#pragma once

#include "forms/StillBlink.h"
#include "platform/Desktop.h"
#include "platform/wayland/LayerPlacement.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QScreen;

namespace mastline {

class LayerShell;
class LayerSurface;
class PointerFollower;
class ReservedColumn;
class SurfaceGlobals;

namespace forms {
class Later;
}

struct WaylandDesktopOptions {
    std::string
        MonitorName; // a Wayland output's name (as Qt names its screen); empty: the compositor's choice
    ZoneWish Reservation {ZoneWish::Reserve};
    // Sentences that must not stop the bar (an unknown monitor, a surface made anew): stderr by default.
    std::function<void(const std::string&)> Warn;
    // The bar cannot be shown at all (the compositor failed its surface three times in a row): the sentence,
    // and the handler ends the program. Required.
    std::function<void(const std::string&)> Fail;
    std::chrono::milliseconds ConfigureTimeout {2000};
};

// Requires the QApplication on Qt's wayland platform with QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT set (see
// PrepareQtFor), so that the bar's frameless window gets no shell role of Qt's. A top-most placement makes
// the window a layer surface on the top layer at the right edge of its output, without the keyboard; its
// place is kept as margins and Qt's idea of the window's geometry is kept equal to it, so that the mouse's
// global positions are screen positions. Other windows are placed by the compositor.
class WaylandDesktop : public Desktop {
public:
    explicit WaylandDesktop(WaylandDesktopOptions options);
    ~WaylandDesktop() override;
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // False when the compositor offers no layer-shell; then nothing of this object may be used.
    bool Ready() const;

    // The named output, else the one the bar's surface is on, else Qt's first screen.
    ScreenRect Monitor() const override;
    TwipsPerPixel Twips() const override;

    // The first top-most placement gives the window its layer surface before its first buffer, then
    // shows it; later ones move the surface (its margins). A surface the compositor does not configure in
    // time, or closes, is made anew, with a warning; three failures in a row end the bar through Fail.
    void SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;
    // The pointer's last position over any window of the bar, in screen pixels.
    ScreenPoint CursorPos() const override;
    std::int32_t WindowTop(WindowHandle window) const override;
    // The layer surface is the registration: nothing more to do.
    Registration RegisterAppBar(WindowHandle window) override;
    // The exclusive zone, held by a column of the bar's own on its output: the bar's width on the right
    // edge, or none with ZoneWish::None.
    void ReserveSpace(WindowHandle window, const ScreenRect& rectangle) override;
    // The dialog's transient parent; the compositor places it and lists it as it likes.
    void MarkSecondaryWindow(WindowHandle window, WindowHandle owner) override;
    // Wayland gives a client no keys while another has the focus: the compositor's own key bindings can
    // start the bar's buttons with --launch.
    std::unique_ptr<ButtonKeys> TakeButtonKeys(std::function<void(int number)> pressed) override;
    void OnMonitorsChanged(std::function<void()> handler) override;
    // Blinks of a bar's still picture on a subsurface of its layer surface; null for any other window, a
    // bar whose surface was closed, or a picture at a ratio that is no whole buffer scale. The maker holds
    // this object, which must outlive the blinks it makes.
    forms::StillBlinkMaker StillBlinks();

private:
    struct Bar {
        QPointer<QWidget> Widget;
        std::unique_ptr<LayerSurface> Surface;
        std::unique_ptr<ReservedColumn> Column; // none while no space is reserved
        ScreenRect Place;
        std::int32_t Zone {0};
        int FailuresInARow {0};
        std::chrono::steady_clock::time_point ConfiguredAt;
    };
    bool GiveLayerSurface(Bar& bar);
    void UpdateColumn(Bar& bar);
    QScreen* ScreenOf(const Bar& bar) const;
    const SurfaceGlobals& Globals();
    void SurfaceClosed(WindowHandle window);
    QScreen* ChosenScreen() const;
    void ScreensChanged();
    void Warn(const std::string& sentence) const;
    std::unique_ptr<forms::StillBlink> MakeBlink(QWidget& topLevel, QRect area, const QImage& withPicture,
                                                 bool shown);

    WaylandDesktopOptions m_options;
    std::unique_ptr<LayerShell> m_shell;
    std::map<WindowHandle, Bar> m_bars;
    std::unique_ptr<PointerFollower> m_pointer;
    std::unique_ptr<forms::Later> m_later;
    std::unique_ptr<SurfaceGlobals> m_surfaceGlobals; // bound at the first blink or column
    std::function<void()> m_monitorsChanged;
    ScreenRect m_lastMonitor;
    QTimer m_settle; // gathers the burst of screen signals one change brings
};

} // namespace mastline
