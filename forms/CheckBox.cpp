// CheckBox.cpp: the check box control over QCheckBox.
#include "forms/CheckBox.h"

#include "forms/ControlStyle.h"

#include <QCheckBox>

namespace mastline::forms {

CheckBox::CheckBox(QWidget& parent) : Control(new QCheckBox(&parent)) {}

// The cast holds because the constructor put a QCheckBox in the base. Widget() is null once the
// parent window has destroyed it, so every method here needs the widget alive.
QCheckBox& CheckBox::View() const
{
    return static_cast<QCheckBox&>(*Widget());
}
std::string CheckBox::Caption() const
{
    return View().text().toStdString();
}
void CheckBox::SetCaption(const std::string& caption)
{
    View().setText(QString::fromStdString(caption));
}

void CheckBox::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

int CheckBox::Value() const
{
    return View().isChecked() ? 1 : 0;
}
// Any nonzero value is folded to a tick, so after SetValue(5) Value() reads back 1.
void CheckBox::SetValue(int value)
{
    View().setChecked(value != 0);
}

} // namespace mastline::forms
