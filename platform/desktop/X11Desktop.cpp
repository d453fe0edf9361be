// X11Desktop.cpp: placement and dock registration over Qt Widgets and xcb.
#include "platform/desktop/X11Desktop.h"

#include "platform/desktop/EwmhConnection.h"
#include "platform/desktop/PlacementKeeper.h"
#include "platform/desktop/SecondaryWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace mastline {

namespace {

constexpr const char* kPlacedTop = "mastlinePlacedTop";

QRect PrimaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

X11Desktop::X11Desktop() = default;
X11Desktop::~X11Desktop() = default;

std::int32_t X11Desktop::ScreenWidthPixels() const
{
    return PrimaryScreenGeometry().width();
}
std::int32_t X11Desktop::ScreenHeightPixels() const
{
    return PrimaryScreenGeometry().height();
}

void X11Desktop::SetWindowPos(QWidget& window, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, Stacking stacking)
{
    const QRect placed(x, y, width, height);
    window.setGeometry(placed);
    window.setProperty(kPlacedTop, y);
    if (auto* keeper = window.findChild<PlacementKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->Placed(placed);
    if (stacking == Stacking::TopMost && !window.isVisible())
        if (EwmhConnection* ewmh = Ewmh()) {
            ewmh->MarkUnmappedDock(static_cast<std::uint32_t>(window.winId()));
            if (ewmh->FloatsInsteadOfDocking())
                new PlacementKeeper(window, placed); // owned by the window, gone after its one correction
        }
    window.show();
    if (stacking == Stacking::TopMost)
        window.raise();
}

ScreenPoint X11Desktop::CursorPos() const
{
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

// The top as last placed, like the window system's own record of a window's normal position: Qt's
// geometry follows the server's configure notifications, and one for an older move that arrives after a
// newer placement would put a drag a step behind.
std::int32_t X11Desktop::WindowTop(const QWidget& window) const
{
    const QVariant placed = window.property(kPlacedTop);
    return placed.isValid() ? placed.toInt() : window.geometry().top();
}

void X11Desktop::RegisterAppBar(QWidget& window)
{
    EwmhConnection* ewmh = Ewmh();
    if (!ewmh)
        return;
    const auto id = static_cast<std::uint32_t>(window.winId());
    if (window.isVisible())
        ewmh->RequestDock(id);
    else
        ewmh->MarkUnmappedDock(id);
}

void X11Desktop::MarkSecondaryWindow(QWidget& window, QWidget& owner)
{
    mastline::MarkSecondaryWindow(window, &owner);
}

EwmhConnection* X11Desktop::Ewmh()
{
    if (!m_ewmhTried) {
        m_ewmhTried = true;
#if QT_CONFIG(xcb)
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection()) {
            m_ewmh = std::make_unique<EwmhConnection>(x11->connection());
            if (!m_ewmh->Ready())
                m_ewmh.reset();
        }
#endif
    }
    return m_ewmh.get();
}

} // namespace mastline
