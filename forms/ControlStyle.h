// ControlStyle.h: fonts and background colours as the controls of the forms run time set them.
#pragma once

#include <QFont>
#include <QWidget>
#include <string>

namespace mastline::forms {

// The font of the given family, size in points and weight. When the family is not installed a face made to
// stand in for it, or else the system's sans-serif face, is used at the same size and weight.
QFont ChooseFont(const std::string& family, double pointSize, bool bold);

// Gives a widget the font; its children that have no font of their own follow it.
void ApplyFont(QWidget& widget, const std::string& family, double pointSize, bool bold);

// Paints the widget's editable background (the base of a text box or a list) in the colour, enabled or not.
void ApplyBackColor(QWidget& widget, int red, int green, int blue);

} // namespace mastline::forms
