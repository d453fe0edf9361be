// QtWindows.h: what every desktop over Qt reads of Qt: the widget of a handle, a screen's place, the twips.
#pragma once

#include "platform/Desktop.h"
#include "platform/ScreenPoint.h"
#include "platform/WindowHandle.h"

class QScreen;
class QWidget;

namespace mastline {

// The top-level widget whose native window the handle names; null once it is gone.
QWidget* WidgetOf(WindowHandle window);

// The screen's rectangle in Qt's (logical) pixels; empty for none.
ScreenRect RectOf(const QScreen* screen);

// Every backend measures in the forms' own screen, so that a layout in twips comes out the same on each.
TwipsPerPixel ScreenTwips();

} // namespace mastline
