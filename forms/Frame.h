// Frame.h: the frame control: a captioned border that holds other controls.
#pragma once

#include "forms/Control.h"

#include <string>

class QGroupBox;

namespace mastline::forms {

// The caption sits inside the frame's area, at its top. A disabled frame disables every control in it,
// while their own Enabled() keeps what was set on them.
class Frame : public Control {
public:
    explicit Frame(QWidget& parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFont(const std::string& family, double pointSize, bool bold);

    // The parent for the frame's controls: they are placed relative to the frame's top-left corner.
    QWidget& Inner() const;

private:
    QGroupBox& View() const;
};

} // namespace mastline::forms
