// CommandButton.cpp: the push button control over QPushButton.
#include "forms/CommandButton.h"

#include "forms/ControlStyle.h"

#include <QPushButton>
#include <QShortcut>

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

void CommandButton::SetCancel(bool cancel)
{
    if (cancel == Cancel())
        return;
    if (!cancel) {
        delete m_cancel.data();
        return;
    }
    // Owned by the button, so it goes with the window; it works from whichever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &View(), nullptr, nullptr, Qt::WindowShortcut);
    m_cancel = escape;
    QObject::connect(escape, &QShortcut::activated, &m_receiver, [this] {
        if (Enabled() && Click)
            Click();
    });
}

void CommandButton::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

} // namespace mastline::forms
