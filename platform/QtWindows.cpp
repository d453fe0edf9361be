// QtWindows.cpp: the widget behind a window handle, a screen's rectangle and the forms' twips per pixel.
#include "platform/QtWindows.h"

#include "forms/Screen.h"

#include <QScreen>
#include <QWidget>

namespace mastline {

QWidget* WidgetOf(WindowHandle window)
{
    return QWidget::find(static_cast<WId>(window));
}

ScreenRect RectOf(const QScreen* screen)
{
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

TwipsPerPixel ScreenTwips()
{
    return {static_cast<std::int16_t>(forms::Screen::TwipsPerPixelX()),
            static_cast<std::int16_t>(forms::Screen::TwipsPerPixelY())};
}

} // namespace mastline
