// RevliftForm.h: the converter's one window: the path of the settings file and the Convert button.
#pragma once

#include "platform/Report.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace mastline {

// Built hidden at its fixed place and size, with Text1 naming "mastline.ini" in the current
// directory. Convert converts the file that Text1 names; nothing is shown when that works or when the file
// is already current, and a failure is reported in a sentence while the window stays open for another try.
class RevliftForm : public forms::Form {
public:
    explicit RevliftForm(Report& report);

    forms::Label Label1;
    forms::TextBox Text1;
    forms::CommandButton Command1;

private:
    void Load();
    void Command1Click();

    Report& m_report;
};

} // namespace mastline
