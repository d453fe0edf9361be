// ScreenTwips.h: the twips of one pixel as the forms run time counts them, for every desktop backend.
#pragma once

#include "platform/Desktop.h"

namespace mastline {

// Every backend measures in the forms' own screen, so that a layout in twips comes out the same on each.
TwipsPerPixel ScreenTwips();

} // namespace mastline
