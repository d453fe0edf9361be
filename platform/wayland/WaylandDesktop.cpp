// WaylandDesktop.cpp: the bar as a layer surface over Qt's Wayland connection.
#include "platform/wayland/WaylandDesktop.h"

#include "forms/Later.h"
#include "platform/NoButtonKeys.h"
#include "platform/QtWindows.h"
#include "platform/ScreenChanges.h"
#include "platform/wayland/BlinkScale.h"
#include "platform/wayland/LayerShell.h"
#include "platform/wayland/LayerSurface.h"
#include "platform/wayland/QtConnection.h"
#include "platform/wayland/ReservedColumn.h"
#include "platform/wayland/SubsurfaceBlink.h"
#include "platform/wayland/SurfaceGlobals.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cstdio>

namespace mastline {

namespace {

constexpr int kFailuresToGiveUp = 3;
// A surface that lived this long before it was closed was not refused: its output went, most likely.
constexpr std::chrono::seconds kLivedLongEnough {10};

std::string ScreenNames()
{
    std::string names;
    for (const QScreen* screen : QGuiApplication::screens())
        names += (names.empty() ? "" : ", ") + screen->name().toStdString();
    return names.empty() ? "none" : names;
}

} // namespace

// Wayland tells no client where the pointer is on the screen, only where it is over the client's own
// surfaces; Qt adds the window's place, which the desktop keeps equal to the surface's.
class PointerFollower : public QObject {
public:
    ScreenPoint Last;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            Last = {global.x(), global.y()};
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

WaylandDesktop::WaylandDesktop(WaylandDesktopOptions options)
    : m_options(std::move(options)), m_shell(std::make_unique<LayerShell>(QtDisplay())),
      m_pointer(std::make_unique<PointerFollower>()), m_later(std::make_unique<forms::Later>())
{
    qApp->installEventFilter(m_pointer.get());
    SettleAfterScreenChanges(m_settle, [this] { ScreensChanged(); });
    if (!m_options.MonitorName.empty() && !ChosenScreen())
        Warn("There is no monitor named \"" + m_options.MonitorName +
             "\"; the monitors are: " + ScreenNames() + ". The compositor chooses one for the bar.");
    m_lastMonitor = Monitor();
}

WaylandDesktop::~WaylandDesktop()
{
    qApp->removeEventFilter(m_pointer.get());
    m_bars.clear(); // the surfaces before the shell they came from
    m_surfaceGlobals.reset();
}

bool WaylandDesktop::Ready() const
{
    return m_shell->Shell() != nullptr;
}

QScreen* WaylandDesktop::ChosenScreen() const
{
    if (m_options.MonitorName.empty())
        return nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name().toStdString() == m_options.MonitorName)
            return screen;
    return nullptr;
}

ScreenRect WaylandDesktop::Monitor() const
{
    if (QScreen* chosen = ChosenScreen())
        return RectOf(chosen);
    for (const auto& [handle, bar] : m_bars)
        if (bar.Surface && bar.Widget && bar.Widget->windowHandle())
            return RectOf(bar.Widget->windowHandle()->screen());
    return RectOf(QGuiApplication::primaryScreen());
}

TwipsPerPixel WaylandDesktop::Twips() const
{
    return ScreenTwips();
}

void WaylandDesktop::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, Stacking stacking)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    const QRect area(x, y, width, height);
    widget->setGeometry(area);
    if (QWindow* native = widget->windowHandle(); native && !widget->isVisible())
        native->setGeometry(area);
    if (stacking != Stacking::TopMost) {
        widget->show();
        return;
    }
    auto record = m_bars.find(window);
    if (record == m_bars.end()) {
        // A window placed for the first time: the bar was rebuilt, and the old one's record can go, its
        // reserved column with it. The old window is hidden by now, and deleted later.
        std::erase_if(m_bars, [](const auto& entry) {
            return !entry.second.Widget || !entry.second.Widget->isVisible();
        });
        record = m_bars.emplace(window, Bar {}).first;
        record->second.Widget = widget;
        // Left to choose, the compositor may put the bar on another output than Qt's first.
        widget->winId();
        QObject::connect(widget->windowHandle(), &QWindow::screenChanged, &m_settle,
                         [this] { m_settle.start(); });
    }
    Bar& bar = record->second;
    bar.Place = {x, y, width, height};
    if (!bar.Surface) {
        GiveLayerSurface(bar);
        return;
    }
    bar.Surface->Place(PlacementFor(bar.Place, Monitor()));
    widget->show();
}

// The role must come before the surface's first buffer. A window not yet shown has its wl_surface from
// its creation and gets no buffer before it is shown; one hidden after a close has none until it is shown
// again, and Qt draws into the new one only when control is back in the event loop.
bool WaylandDesktop::GiveLayerSurface(Bar& bar)
{
    QWidget& widget = *bar.Widget;
    widget.winId();
    QWindow* window = widget.windowHandle();
    // Qt would give the window a toplevel role of its own when it is shown; set on the native window, the
    // flag leaves the widget's own flags, and so the window, as they are.
    window->setFlags(window->flags() | Qt::BypassWindowManagerHint);
    while (true) {
        auto* surface = QtSurface(window);
        if (!surface) {
            widget.show();
            surface = QtSurface(window);
        }
        if (!surface) {
            m_options.Fail(
                "Qt gave the bar's window no Wayland surface, so the bar cannot be shown; start it "
                "with --platform x11 to run it on XWayland.");
            return false;
        }
        const WindowHandle handle = static_cast<WindowHandle>(widget.winId());
        auto layer =
            std::make_unique<LayerSurface>(*m_shell, surface, QtOutput(ChosenScreen()), [this, handle] {
                m_later->Run([this, handle] { SurfaceClosed(handle); });
            });
        if (layer->Configure(PlacementFor(bar.Place, Monitor()), kWholeOutputZone,
                             m_options.ConfigureTimeout)) {
            bar.Surface = std::move(layer);
            bar.ConfiguredAt = std::chrono::steady_clock::now();
            widget.show();
            UpdateColumn(bar);
            return true;
        }
        const std::string why = layer->Closed()
                                    ? "closed the bar's layer surface at once"
                                    : "did not configure the bar's layer surface within " +
                                          std::to_string(m_options.ConfigureTimeout.count()) + " ms";
        if (++bar.FailuresInARow >= kFailuresToGiveUp) {
            m_options.Fail("The Wayland compositor " + why + ", three times in a row, so the bar cannot be " +
                           "shown; start it with --platform x11 to run it on XWayland.");
            return false;
        }
        Warn("The Wayland compositor " + why + "; the bar makes a new one.");
    }
}

void WaylandDesktop::SurfaceClosed(WindowHandle window)
{
    const auto record = m_bars.find(window);
    if (record == m_bars.end() || !record->second.Widget || !record->second.Surface ||
        !record->second.Surface->Closed())
        return;
    Bar& bar = record->second;
    bar.Surface.reset();
    bar.Column.reset();
    if (std::chrono::steady_clock::now() - bar.ConfiguredAt >= kLivedLongEnough)
        bar.FailuresInARow = 0;
    if (++bar.FailuresInARow >= kFailuresToGiveUp) {
        m_options.Fail(
            "The Wayland compositor closed the bar's layer surface three times in a row, so the bar "
            "cannot be shown; start it with --platform x11 to run it on XWayland.");
        return;
    }
    Warn("The Wayland compositor closed the bar's layer surface (its output may have gone); the bar makes a "
         "new one.");
    // Hidden, the window loses its wl_surface, which has had buffers; the one it gets when shown has none.
    bar.Widget->hide();
    if (GiveLayerSurface(bar))
        m_settle.start();
}

ScreenPoint WaylandDesktop::CursorPos() const
{
    return m_pointer->Last;
}

std::int32_t WaylandDesktop::WindowTop(WindowHandle window) const
{
    const auto record = m_bars.find(window);
    if (record != m_bars.end())
        return record->second.Place.Top;
    const QWidget* widget = WidgetOf(window);
    return widget ? widget->geometry().top() : 0;
}

Registration WaylandDesktop::RegisterAppBar(WindowHandle)
{
    return {};
}

void WaylandDesktop::ReserveSpace(WindowHandle window, const ScreenRect& rectangle)
{
    const auto record = m_bars.find(window);
    if (record == m_bars.end())
        return;
    Bar& bar = record->second;
    bar.Zone = ExclusiveZoneFor(rectangle, Monitor(), m_options.Reservation);
    UpdateColumn(bar);
}

// The column stands on the bar's output: made anew when the bar moved to another, or the compositor
// closed it.
void WaylandDesktop::UpdateColumn(Bar& bar)
{
    if (!bar.Surface || bar.Zone <= 0) {
        bar.Column.reset();
        return;
    }
    wl_output* output = QtOutput(ScreenOf(bar));
    if (bar.Column && !bar.Column->Closed() && bar.Column->Output() == output) {
        bar.Column->SetZone(bar.Zone);
        return;
    }
    bar.Column.reset();
    bar.Column = ReservedColumn::Create(*m_shell, Globals(), output, bar.Zone, m_options.ConfigureTimeout);
    if (!bar.Column)
        Warn("The Wayland compositor did not set up the bar's reserved space, so windows may cover the bar; "
             "the bar asks again after its next move.");
}

QScreen* WaylandDesktop::ScreenOf(const Bar& bar) const
{
    if (QScreen* chosen = ChosenScreen())
        return chosen;
    QWindow* window = bar.Widget ? bar.Widget->windowHandle() : nullptr;
    return window ? window->screen() : nullptr;
}

const SurfaceGlobals& WaylandDesktop::Globals()
{
    if (!m_surfaceGlobals)
        m_surfaceGlobals = std::make_unique<SurfaceGlobals>(QtDisplay());
    return *m_surfaceGlobals;
}

void WaylandDesktop::MarkSecondaryWindow(WindowHandle window, WindowHandle owner)
{
    QWidget* widget = WidgetOf(window);
    QWidget* ownerWidget = WidgetOf(owner);
    if (widget && ownerWidget && widget->windowHandle())
        widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
}

std::unique_ptr<ButtonKeys> WaylandDesktop::TakeButtonKeys(std::function<void(int)>)
{
    return std::make_unique<NoButtonKeys>();
}

void WaylandDesktop::OnMonitorsChanged(std::function<void()> handler)
{
    m_monitorsChanged = std::move(handler);
}

forms::StillBlinkMaker WaylandDesktop::StillBlinks()
{
    return [this](QWidget& topLevel, QRect area, const QImage& withPicture, const QImage&, bool shown) {
        return MakeBlink(topLevel, area, withPicture, shown);
    };
}

// The pixels without the picture are the window's own: its surface keeps showing them under the picture.
std::unique_ptr<forms::StillBlink> WaylandDesktop::MakeBlink(QWidget& topLevel, QRect area,
                                                             const QImage& withPicture, bool shown)
{
    const auto record = m_bars.find(static_cast<WindowHandle>(topLevel.winId()));
    QWindow* window = topLevel.windowHandle();
    if (record == m_bars.end() || !record->second.Surface || record->second.Surface->Closed() || !window)
        return nullptr;
    const std::optional<int> scale =
        BufferScaleFor({area.width(), area.height()}, {withPicture.width(), withPicture.height()});
    if (!scale)
        return nullptr;
    return SubsurfaceBlink::Create(Globals(), *window, record->second.Surface->Surface(), area.topLeft(),
                                   withPicture, *scale, shown);
}

void WaylandDesktop::ScreensChanged()
{
    const ScreenRect now = Monitor();
    if (now == m_lastMonitor)
        return;
    m_lastMonitor = now;
    if (m_monitorsChanged)
        m_monitorsChanged();
}

void WaylandDesktop::Warn(const std::string& sentence) const
{
    if (m_options.Warn)
        m_options.Warn(sentence);
    else
        std::fprintf(stderr, "MastlineBeta: %s\n", sentence.c_str());
}

} // namespace mastline
