// TextBox.cpp: the text box control over QLineEdit.
#include "forms/TextBox.h"

#include "forms/ControlStyle.h"

#include <QLineEdit>

namespace mastline::forms {

namespace {
constexpr int kMaxTextLength = 1 << 20;
} // namespace

TextBox::TextBox(QWidget& parent) : Control(new QLineEdit(&parent))
{
    QLineEdit& view = View();
    // QLineEdit cuts text at 32767 characters by default, which would silently shorten a long path.
    view.setMaxLength(kMaxTextLength);
    QObject::connect(&view, &QLineEdit::textChanged, &m_receiver, [this] {
        if (Change)
            Change();
    });
}

QLineEdit& TextBox::View() const
{
    return static_cast<QLineEdit&>(*Widget());
}
std::string TextBox::Text() const
{
    return View().text().toStdString();
}
void TextBox::SetText(const std::string& text)
{
    View().setText(QString::fromStdString(text));
}
void TextBox::SetBackColor(int red, int green, int blue)
{
    ApplyBackColor(View(), red, green, blue);
}

void TextBox::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

} // namespace mastline::forms
