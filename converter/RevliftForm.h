// RevliftForm.h: the converter's one window: the path of the settings file and the Convert button.
#pragma once

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "platform/Report.h"
#include "platform/files/Files.h"

#include <optional>
#include <string>

namespace mastline {

// Built hidden at its fixed place and size, with Text1 naming the file given at start or else "mastline.ini"
// in the current directory. Convert converts the file that Text1 names (an empty box is a message); nothing
// is shown when that works or when the file is already current, and a failure is reported in a sentence while
// the window stays open for another try.
class RevliftForm : public forms::Form {
public:
    // files converts the file; both outlive the window.
    explicit RevliftForm(Report& report, Files& files, const std::optional<std::string>& file = std::nullopt);

    forms::Label Label1;
    forms::TextBox Text1;
    forms::CommandButton Command1;

private:
    void Load(const std::optional<std::string>& file);
    void Command1Click();

    Report& m_report;
    Files& m_files;
};

} // namespace mastline
