// DialogCentring.h: where the configuration dialog goes when the bar opens it: the middle of the screen.
#pragma once

#include "model/FloorDivide.h"

namespace mastline {

namespace forms {
class Form;
}

// Int((screen - dialog) / 2) in twips, Int being the floor: negative when the screen is the smaller one.
constexpr int CentredOffset(int screenTwips, int dialogTwips)
{
    return FloorDivide(screenTwips - dialogTwips, 2);
}

// Moves the loaded dialog to the middle of a screen of the given size in twips, whose top left corner lies at
// the given place (a monitor's origin), and shows it modeless.
void CentreAndShow(forms::Form& dialog, int screenWidthTwips, int screenHeightTwips, int screenLeftTwips = 0,
                   int screenTopTwips = 0);

} // namespace mastline
