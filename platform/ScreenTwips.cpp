// ScreenTwips.cpp: the forms' twips per pixel, in the desktop's own type.
#include "platform/ScreenTwips.h"

#include "forms/Screen.h"

namespace mastline {

TwipsPerPixel ScreenTwips()
{
    return {static_cast<std::int16_t>(forms::Screen::TwipsPerPixelX()),
            static_cast<std::int16_t>(forms::Screen::TwipsPerPixelY())};
}

} // namespace mastline
