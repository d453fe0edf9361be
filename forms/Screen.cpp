// Screen.cpp: the screen object over QGuiApplication's primary screen.
#include "forms/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace mastline::forms {
namespace {

int TwipsPerPixel(double dotsPerInch)
{
    if (dotsPerInch <= 0)
        return 15;
    const int twips = static_cast<int>(std::lround(kTwipsPerInch / dotsPerInch));
    return twips > 0 ? twips : 15;
}

const QScreen* Primary()
{
    return QGuiApplication::primaryScreen();
}

} // namespace

int Screen::TwipsPerPixelX()
{
    const QScreen* screen = Primary();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96.0);
}

int Screen::TwipsPerPixelY()
{
    const QScreen* screen = Primary();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96.0);
}

double Screen::DevicePixelRatio()
{
    const QScreen* screen = Primary();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace mastline::forms
