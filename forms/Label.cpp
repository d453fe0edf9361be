// Label.cpp: the label control over QLabel.
#include "forms/Label.h"

#include "forms/ControlStyle.h"

#include <QLabel>

namespace mastline::forms {

Label::Label(QWidget& parent) : Control(new QLabel(&parent))
{
    QLabel& view = View();
    view.setTextFormat(Qt::PlainText); // a caption that looks like markup is still shown as typed
    view.setWordWrap(true);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLabel& Label::View() const
{
    return static_cast<QLabel&>(*Widget());
}
std::string Label::Caption() const
{
    return View().text().toStdString();
}
void Label::SetCaption(const std::string& caption)
{
    View().setText(QString::fromStdString(caption));
}

void Label::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

} // namespace mastline::forms
