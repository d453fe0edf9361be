// CommandButton.cpp: the push button control over QPushButton.
#include "platform/forms/CommandButton.h"

#include "platform/forms/ControlStyle.h"

#include <QPushButton>

namespace mastline::forms {

CommandButton::CommandButton(QWidget& parent) : Control(new QPushButton(&parent))
{
    QObject::connect(&View(), &QPushButton::clicked, &m_receiver, [this] {
        if (Click)
            Click();
    });
}

QPushButton& CommandButton::View() const
{
    return static_cast<QPushButton&>(*Widget());
}
std::string CommandButton::Caption() const
{
    return View().text().toStdString();
}
void CommandButton::SetCaption(const std::string& caption)
{
    View().setText(QString::fromStdString(caption));
}

void CommandButton::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

} // namespace mastline::forms
