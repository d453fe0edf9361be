// DialogCentring.cpp: centres the configuration dialog on the screen.
#include "bar/DialogCentring.h"

#include "forms/Form.h"

namespace mastline {

void CentreAndShow(forms::Form& dialog, int screenWidthTwips, int screenHeightTwips, int screenLeftTwips,
                   int screenTopTwips)
{
    dialog.SetLeft(screenLeftTwips + CentredOffset(screenWidthTwips, dialog.Width()));
    dialog.SetTop(screenTopTwips + CentredOffset(screenHeightTwips, dialog.Height()));
    dialog.Show();
}

} // namespace mastline
