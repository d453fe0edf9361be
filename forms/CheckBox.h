// CheckBox.h: the check box control, Value 0 (clear) or 1 (ticked).
#pragma once

#include "forms/Control.h"

#include <string>

class QCheckBox;

namespace mastline::forms {

class CheckBox : public Control {
public:
    explicit CheckBox(QWidget& parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFont(const std::string& family, double pointSize, bool bold);

    int Value() const; // 0 or 1
    // 0 clears the box, any other value ticks it.
    void SetValue(int value);

private:
    QCheckBox& View() const;
};

} // namespace mastline::forms
