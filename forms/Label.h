// Label.h: the label control: a caption that wraps at word boundaries within the label's own size.
#pragma once

#include "forms/Control.h"

#include <string>

class QLabel;

namespace mastline::forms {

// The caption is plain text, top-left aligned, wrapped at blanks; what does not fit is cut off.
class Label : public Control {
public:
    explicit Label(QWidget& parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFont(const std::string& family, double pointSize, bool bold);

private:
    QLabel& View() const;
};

} // namespace mastline::forms
