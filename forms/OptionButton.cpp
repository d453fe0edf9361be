// OptionButton.cpp: the option button control over an auto-exclusive QRadioButton.
#include "forms/OptionButton.h"

#include "forms/ControlStyle.h"

#include <QRadioButton>

namespace mastline::forms {

// Qt makes radio buttons with the same parent widget exclusive of each other: that is the group.
OptionButton::OptionButton(QWidget& parent) : Control(new QRadioButton(&parent))
{
    View().setAutoExclusive(true);
    QObject::connect(&View(), &QRadioButton::clicked, &m_receiver, [this] {
        if (Click)
            Click();
    });
}

QRadioButton& OptionButton::View() const
{
    return static_cast<QRadioButton&>(*Widget());
}
std::string OptionButton::Caption() const
{
    return View().text().toStdString();
}
void OptionButton::SetCaption(const std::string& caption)
{
    View().setText(QString::fromStdString(caption));
}

void OptionButton::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

bool OptionButton::Value() const
{
    return View().isChecked();
}

void OptionButton::SetValue(bool value)
{
    QRadioButton& view = View();
    if (!value) {
        // Qt refuses to clear the checked button of an exclusive group; the group rule is lifted for it.
        view.setAutoExclusive(false);
        view.setChecked(false);
        view.setAutoExclusive(true);
        return;
    }
    if (view.isChecked())
        return;
    view.setChecked(true);
    // Last, because the handler may unload the window that holds this button.
    if (Click)
        Click();
}

} // namespace mastline::forms
