// Control.cpp: twips geometry pushed to a Qt widget.
#include "forms/Control.h"

#include "forms/Screen.h"

#include <cmath>

namespace mastline::forms {

int PixelsX(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / Screen::TwipsPerPixelX()));
}
int PixelsY(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / Screen::TwipsPerPixelY()));
}
int TwipsX(int pixels)
{
    return pixels * Screen::TwipsPerPixelX();
}
int TwipsY(int pixels)
{
    return pixels * Screen::TwipsPerPixelY();
}

Control::Control(QWidget* widget) : m_widget(widget)
{
    if (m_widget) {
        m_visible = !m_widget->isHidden();
        m_enabled = m_widget->isEnabled();
    }
}

// A control may be unloaded from inside one of its own event handlers, so its widget is hidden at once
// and destroyed when control returns to the event loop.
Control::~Control()
{
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void Control::Move(int left, int top)
{
    Move(left, top, Width(), Height());
}

void Control::Move(int left, int top, int width, int height)
{
    Keep(left, top, width, height);
    PushGeometry();
}

void Control::SetVisible(bool visible)
{
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible);
}

void Control::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void Control::ZOrder(ZPosition position)
{
    if (!m_widget)
        return;
    if (position == ZPosition::Front)
        m_widget->raise();
    else
        m_widget->lower();
}

std::string Control::ToolTipText() const
{
    return m_widget ? m_widget->toolTip().toStdString() : std::string();
}

// Set only when it changes: the clock's text is set at every tick, and a screen reader hears each change.
void Control::SetToolTipText(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (m_widget && m_widget->toolTip() != value)
        m_widget->setToolTip(value);
}

std::string Control::AccessibleName() const
{
    return m_widget ? m_widget->accessibleName().toStdString() : std::string();
}

void Control::SetAccessibleName(const std::string& name)
{
    const QString value = QString::fromStdString(name);
    if (m_widget && m_widget->accessibleName() != value)
        m_widget->setAccessibleName(value);
}

void Control::PushGeometry()
{
    if (m_widget)
        m_widget->setGeometry(PixelsX(Left()), PixelsY(Top()), PixelsX(Width()), PixelsY(Height()));
}

} // namespace mastline::forms
