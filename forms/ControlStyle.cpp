// ControlStyle.cpp: fonts with a sans-serif stand-in, and background colours that survive disabling.
#include "forms/ControlStyle.h"

#include <QPalette>

namespace mastline::forms {

// Asking for the family by name lets fontconfig put a metric-compatible face in for a missing one (Liberation
// Sans for Arial) and, failing that, the sans-serif default that the style hint names.
QFont ChooseFont(const std::string& family, double pointSize, bool bold)
{
    QFont font(QString::fromStdString(family));
    font.setStyleHint(QFont::SansSerif);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void ApplyFont(QWidget& widget, const std::string& family, double pointSize, bool bold)
{
    widget.setFont(ChooseFont(family, pointSize, bold));
}

void ApplyBackColor(QWidget& widget, int red, int green, int blue)
{
    QPalette palette = widget.palette();
    const QColor colour(red, green, blue);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    widget.setPalette(palette);
}

} // namespace mastline::forms
