// OptionButton.h: the option (radio) button control; the buttons of one container form one group.
#pragma once

#include "forms/Control.h"
#include "forms/Mouse.h"

#include <QObject>
#include <string>

class QRadioButton;

namespace mastline::forms {

// Option buttons that share a parent widget (a Frame's Inner(), a PictureBox's Inner(), a window) are
// one group: selecting one clears the others of that parent, and no others.
class OptionButton : public Control {
public:
    explicit OptionButton(QWidget& parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFont(const std::string& family, double pointSize, bool bold);

    bool Value() const;
    // True selects this button and clears the others of its group; when the button was not selected
    // before, Click is raised, as a user's click would. False clears this button only and raises nothing,
    // which can leave a group with nothing selected.
    void SetValue(bool value);

    // Raised when the user selects the button by mouse or keys (also when it was already selected), and
    // when SetValue(true) selects it from code.
    EventHandler Click;

private:
    QRadioButton& View() const;

    QObject m_receiver; // ends the widget's connections to this control when the control goes
};

} // namespace mastline::forms
