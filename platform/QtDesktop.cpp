// QtDesktop.cpp: placement, the monitor and the cursor over Qt alone.
#include "platform/QtDesktop.h"

#include "platform/NoButtonKeys.h"
#include "platform/QtWindows.h"
#include "platform/ScreenChanges.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace mastline {

namespace {

ScreenRect PrimaryScreen()
{
    return RectOf(QGuiApplication::primaryScreen());
}

} // namespace

QtDesktop::QtDesktop() : m_monitor(PrimaryScreen())
{
    SettleAfterScreenChanges(m_settle, [this] { ScreensChanged(); });
}

TwipsPerPixel QtDesktop::Twips() const
{
    return ScreenTwips();
}

void QtDesktop::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, Stacking stacking)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    // A window placed for the first time: the bar was rebuilt, and a later window given a destroyed one's id
    // must inherit nothing of it.
    if (!m_tops.contains(window))
        std::erase_if(m_tops, [](const auto& entry) { return !WidgetOf(entry.first); });
    m_tops[window] = y;
    const QRect area(x, y, width, height);
    widget->setGeometry(area);
    // Qt gives a hidden window's geometry to the platform only when it shows it.
    if (QWindow* native = widget->windowHandle(); native && !widget->isVisible())
        native->setGeometry(area);
    widget->show();
    if (stacking == Stacking::TopMost)
        widget->raise();
}

ScreenPoint QtDesktop::CursorPos() const
{
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

std::int32_t QtDesktop::WindowTop(WindowHandle window) const
{
    if (const auto placed = m_tops.find(window); placed != m_tops.end())
        return placed->second;
    const QWidget* widget = WidgetOf(window);
    return widget ? widget->geometry().top() : 0;
}

void QtDesktop::MarkSecondaryWindow(WindowHandle window, WindowHandle owner)
{
    QWidget* widget = WidgetOf(window);
    QWidget* ownerWidget = WidgetOf(owner);
    if (!widget || !ownerWidget)
        return;
    widget->winId(); // the native windows, so that the tie has something to go on
    ownerWidget->winId();
    widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
}

std::unique_ptr<ButtonKeys> QtDesktop::TakeButtonKeys(std::function<void(int)>)
{
    return std::make_unique<NoButtonKeys>();
}

void QtDesktop::ScreensChanged()
{
    const ScreenRect now = PrimaryScreen();
    if (now == m_monitor)
        return;
    m_monitor = now;
    if (m_monitorsChanged)
        m_monitorsChanged();
}

} // namespace mastline
