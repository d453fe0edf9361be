// X11Desktop.cpp: placement, monitors, reserved space and dock registration over Qt Widgets and xcb.
#include "platform/x11/X11Desktop.h"

#include "platform/QtWindows.h"
#include "platform/ScreenChanges.h"
#include "platform/x11/DevicePixels.h"
#include "platform/x11/EwmhConnection.h"
#include "platform/x11/PlacementKeeper.h"
#include "platform/x11/RandrMonitors.h"
#include "platform/x11/ScreenSaverWatch.h"
#include "platform/x11/SecondaryWindow.h"
#include "platform/x11/Strut.h"
#include "platform/x11/X11ButtonKeys.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11EventWatch.h"
#include "platform/x11/X11StartupFeedback.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace mastline {

namespace {

xcb_window_t IdOf(WindowHandle window)
{
    return static_cast<xcb_window_t>(window);
}

// The X server counts device pixels; Qt's widgets, and so the bar, count device-independent ones, fewer by
// the scale factor (QT_SCALE_FACTOR, a screen's scale).
double DeviceRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
}

// The top of the window on the root window, from the server; none when the server does not answer.
std::optional<std::int32_t> ServerTop(const X11Connection& x11, xcb_window_t window)
{
    xcb_connection_t* connection = x11.Native();
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, x11.Root(), 0, 0), nullptr),
        &std::free);
    if (!origin)
        return std::nullopt;
    return origin->dst_y;
}

} // namespace

X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection, X11DesktopOptions options)
    : m_options(std::move(options)), m_connection(std::move(connection))
{
    if (auto ewmh = std::make_unique<EwmhConnection>(*m_connection); ewmh->Ready())
        m_ewmh = std::move(ewmh);
    PrefetchScreenSaverExtension(*m_connection); // answered by the time the event watch is set up
    ReadMonitors();
    if (!m_choice.Warning.empty())
        Warn(m_choice.Warning);
    // A monitor that a desktop defines or drops (RandR's monitors, as xrandr --setmonitor makes them) brings
    // no RandR notification to the root, but Qt learns of it and tells its screens anew. Either news starts
    // the same reading, once for a burst.
    SettleAfterScreenChanges(m_settle, [this] { ScreensChanged(); });
    m_watch = std::make_unique<X11EventWatch>(
        *m_connection,
        X11EventWatch::Handlers {[this] { m_settle.start(); },
                                 [this](std::uint32_t window) { AnotherWindowMapped(window); }});
    m_screenSaver = std::make_unique<ScreenSaverWatch>(*m_connection, [this](ScreenView view) {
        if (m_screenViewChanged)
            m_screenViewChanged(view);
    });
}

X11Desktop::~X11Desktop() = default;

void X11Desktop::ReadMonitors()
{
    ScreenLayout layout = ReadScreenLayout(m_connection->Native(), m_connection->Root());
    m_root = layout.Root;
    m_monitors = std::move(layout.Monitors);
    m_choice = ChooseMonitor(m_monitors, m_options.MonitorName, m_root);
}

// Only a change of the bar's own monitor, or of the screen that struts are measured from, matters.
void X11Desktop::ScreensChanged()
{
    const ScreenRect before = m_choice.Area;
    const ScreenRect rootBefore = m_root;
    ReadMonitors();
    if ((m_choice.Area != before || m_root != rootBefore) && m_monitorsChanged)
        m_monitorsChanged();
}

ScreenRect X11Desktop::Monitor() const
{
    return LogicalMonitor(m_choice.Area, DeviceRatio());
}

TwipsPerPixel X11Desktop::Twips() const
{
    return ScreenTwips();
}

void X11Desktop::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, Stacking stacking)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    auto record = m_placed.find(window);
    if (record == m_placed.end()) {
        ForgetDestroyedWindows(); // a window placed for the first time: the bar was rebuilt
        record = m_placed.emplace(window, Placed {}).first;
    }
    Placed& placed = record->second;
    placed.PreviousTop = placed.Top;
    placed.Top = y;
    const QRect area(x, y, width, height);
    widget->setGeometry(area);
    // Qt gives the server a hidden window's geometry only when it shows it, which would undo the exact one.
    if (QWindow* native = widget->windowHandle(); native && !widget->isVisible())
        native->setGeometry(area);
    PlaceOnServer(window, {x, y, width, height});
    if (auto* keeper = widget->findChild<PlacementKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->Placed(area);
    if (stacking == Stacking::TopMost) {
        if (!widget->isVisible() && m_ewmh) {
            m_ewmh->MarkUnmappedDock(IdOf(window));
            if (m_ewmh->FloatsInsteadOfDocking())
                new PlacementKeeper(*widget, area); // owned by the window, gone after its one correction
        }
        if (std::find(m_topMost.begin(), m_topMost.end(), window) == m_topMost.end())
            m_topMost.push_back(window);
    }
    widget->show();
    if (stacking == Stacking::TopMost)
        widget->raise();
}

// Qt rounds each edge of a window to the server's pixels on its own, which at a fractional scale puts a
// column a pixel past or short of the monitor's right edge; the server is given the exact rectangle after it.
// Qt then reads back the same logical geometry, so it does not place the window again.
void X11Desktop::PlaceOnServer(WindowHandle window, const ScreenRect& logical)
{
    xcb_connection_t* connection = m_connection->Native();
    const double ratio = DeviceRatio();
    if (ratio == 1.0)
        return;
    const ScreenRect device = DeviceRect(logical, m_choice.Area, ratio);
    const std::array<std::uint32_t, 4> values {
        static_cast<std::uint32_t>(device.Left), static_cast<std::uint32_t>(device.Top),
        static_cast<std::uint32_t>(device.Width), static_cast<std::uint32_t>(device.Height)};
    xcb_configure_window(connection, IdOf(window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    xcb_flush(connection);
}

// Every Apply rebuilds the bar in a new window: what was kept of the destroyed ones goes when the new one is
// first placed, so that a day of changes piles nothing up and a later window given a freed id inherits
// nothing. Not at every placing: a drag places the bar at every move.
void X11Desktop::ForgetDestroyedWindows()
{
    std::erase_if(m_placed, [](const auto& entry) { return !WidgetOf(entry.first); });
    std::erase_if(m_topMost, [](WindowHandle window) { return !WidgetOf(window); });
}

ScreenPoint X11Desktop::CursorPos() const
{
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

std::int32_t X11Desktop::WindowTop(WindowHandle window) const
{
    const auto placed = m_placed.find(window);
    std::optional<std::int32_t> server = ServerTop(*m_connection, IdOf(window));
    if (server)
        server = LogicalCoordinate(*server, m_choice.Area.Top, DeviceRatio());
    if (!server) {
        if (placed != m_placed.end())
            return placed->second.Top;
        const QWidget* widget = WidgetOf(window);
        return widget ? widget->geometry().top() : 0;
    }
    if (placed != m_placed.end() && *server == placed->second.PreviousTop)
        return placed->second.Top;
    return *server;
}

Registration X11Desktop::RegisterAppBar(WindowHandle window)
{
    if (!m_ewmh)
        return {false, "The bar could not register as a dock with the window manager: the X server did not "
                       "answer. It shows as an ordinary window; restart it when the X server answers again."};
    const QWidget* widget = WidgetOf(window);
    if (widget && widget->isVisible())
        m_ewmh->RequestDock(IdOf(window));
    else
        m_ewmh->MarkUnmappedDock(IdOf(window));
    return {};
}

void X11Desktop::ReserveSpace(WindowHandle window, const ScreenRect& rectangle)
{
    if (m_options.Reservation == SpaceReservation::None || !m_ewmh)
        return;
    const RightEdgeStrut strut = RightEdgeStrutFor(DeviceRect(rectangle, m_choice.Area, DeviceRatio()),
                                                   m_choice.Area, m_monitors, m_root.Width);
    if (!strut.Warning.empty() && strut.Warning != m_lastStrutWarning)
        Warn(strut.Warning);
    m_lastStrutWarning = strut.Warning;
    m_ewmh->SetStrut(IdOf(window), strut.Partial);
}

void X11Desktop::OnMonitorsChanged(std::function<void()> handler)
{
    m_monitorsChanged = std::move(handler);
}

void X11Desktop::OnScreenViewChanged(std::function<void(ScreenView)> handler)
{
    m_screenViewChanged = std::move(handler);
}

// Without a window manager nothing keeps a dock above the windows that are mapped after it.
void X11Desktop::AnotherWindowMapped(std::uint32_t window)
{
    if (!m_ewmh || m_ewmh->WindowManagerRunning())
        return;
    xcb_connection_t* connection = m_connection->Native();
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    for (WindowHandle topMost : m_topMost)
        if (IdOf(topMost) != window && WidgetOf(topMost) && WidgetOf(topMost)->isVisible())
            xcb_configure_window(connection, IdOf(topMost), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
}

void X11Desktop::Warn(const std::string& sentence) const
{
    if (m_options.Warn)
        m_options.Warn(sentence);
    else
        std::fprintf(stderr, "MastlineBeta: %s\n", sentence.c_str());
}

void X11Desktop::MarkSecondaryWindow(WindowHandle window, WindowHandle owner)
{
    if (QWidget* widget = WidgetOf(window))
        mastline::MarkSecondaryWindow(*widget, WidgetOf(owner), m_connection.get());
}

std::unique_ptr<ButtonKeys> X11Desktop::TakeButtonKeys(std::function<void(int number)> pressed)
{
    return std::make_unique<X11ButtonKeys>(*m_connection, std::move(pressed));
}

std::unique_ptr<StartupFeedback> X11Desktop::MakeStartupFeedback() const
{
    return std::make_unique<X11StartupFeedback>(*m_connection);
}

} // namespace mastline
