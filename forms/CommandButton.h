// CommandButton.h: the push button control.
#pragma once

#include "forms/Control.h"
#include "forms/Mouse.h"

#include <QObject>
#include <string>

class QPushButton;

namespace mastline::forms {

class CommandButton : public Control {
public:
    explicit CommandButton(QWidget& parent);

    std::string Caption() const;
    // An "&" before a letter makes it the access key, as on every button of the desktop.
    void SetCaption(const std::string& caption);
    void SetFont(const std::string& family, double pointSize, bool bold);
    // The cancel button of its window: Escape anywhere in the window presses it.
    bool Cancel() const { return m_cancel != nullptr; }
    void SetCancel(bool cancel);

    // Raised when the user presses the button with the mouse or the keyboard. The handler may unload
    // the window that holds the button.
    EventHandler Click;

private:
    QPushButton& View() const;

    QObject m_receiver;         // ends the widget's connections to this control when the control goes
    QPointer<QObject> m_cancel; // the Escape shortcut while this is the cancel button
};

} // namespace mastline::forms
