// PictureBox.cpp: the picture box control over a plain QWidget.
#include "forms/PictureBox.h"

namespace mastline::forms {

PictureBox::PictureBox(QWidget& parent) : Control(new QWidget(&parent))
{
    // Opaque, so that of boxes laid over one another only the one in front shows.
    Widget()->setAutoFillBackground(true);
}

QWidget& PictureBox::Inner() const
{
    return *Widget();
}

} // namespace mastline::forms
