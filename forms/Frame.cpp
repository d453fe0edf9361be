// Frame.cpp: the frame control over QGroupBox.
#include "forms/Frame.h"

#include "forms/ControlStyle.h"

#include <QGroupBox>

namespace mastline::forms {

// The group box itself is the parent of the frame's controls, so their places count from its corner
// and its caption lies inside its area.
Frame::Frame(QWidget& parent) : Control(new QGroupBox(&parent)) {}

QGroupBox& Frame::View() const
{
    return static_cast<QGroupBox&>(*Widget());
}
QWidget& Frame::Inner() const
{
    return View();
}
std::string Frame::Caption() const
{
    return View().title().toStdString();
}
void Frame::SetCaption(const std::string& caption)
{
    View().setTitle(QString::fromStdString(caption));
}

void Frame::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

} // namespace mastline::forms
