// TextBox.h: the single-line text box control.
#pragma once

#include "forms/Control.h"
#include "forms/Mouse.h"

#include <QObject>
#include <string>

class QLineEdit;

namespace mastline::forms {

class TextBox : public Control {
public:
    explicit TextBox(QWidget& parent);

    std::string Text() const;
    // Replaces the whole text; raises Change when the text differs from before.
    void SetText(const std::string& text);
    // The background stays this colour when the box is disabled; only the text greys.
    void SetBackColor(int red, int green, int blue);
    void SetFont(const std::string& family, double pointSize, bool bold);

    // Raised after every change of the text, typed by the user or set from code.
    EventHandler Change;

private:
    QLineEdit& View() const;

    QObject m_receiver; // ends the widget's connections to this control when the control goes
};

} // namespace mastline::forms
