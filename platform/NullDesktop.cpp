// NullDesktop.cpp: placement of Qt windows without a desktop shell.
#include "platform/NullDesktop.h"

#include "platform/QtWindows.h"

#include <QWidget>

namespace mastline {

void NullDesktop::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, Stacking)
{
    m_tops[window] = y;
    if (QWidget* widget = WidgetOf(window)) {
        widget->setGeometry(x, y, width, height);
        widget->show();
    }
}

std::int32_t NullDesktop::WindowTop(WindowHandle window) const
{
    const auto top = m_tops.find(window);
    return top == m_tops.end() ? 0 : top->second;
}

void NullDesktop::ChangeMonitor(const ScreenRect& monitor)
{
    if (monitor == m_monitor)
        return;
    m_monitor = monitor;
    if (m_monitorsChanged)
        m_monitorsChanged();
}

void NullDesktop::ChangeScreenView(ScreenView view)
{
    if (m_screenViewChanged)
        m_screenViewChanged(view);
}

} // namespace mastline
