// PictureBox.h: the picture box control, used as a borderless, opaque container of other controls.
#pragma once

#include "forms/Control.h"

namespace mastline::forms {

// Controls inside are placed relative to the box's top-left corner; hiding the box hides them all.
class PictureBox : public Control {
public:
    explicit PictureBox(QWidget& parent);

    // The parent for the box's controls.
    QWidget& Inner() const;
};

} // namespace mastline::forms
