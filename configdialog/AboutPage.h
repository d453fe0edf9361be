// AboutPage.h: the "About" page: the logo, the product notice and the hidden mode's switch.
#pragma once

#include "configdialog/HiddenModeSwitch.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

#include <array>
#include <functional>
#include <memory>

namespace mastline {

class Catalogue;

// Switching changes only HiddenMode and this page (and the dialog's caption); saving is OK's and Apply's.
class AboutPage {
public:
    AboutPage(QWidget& parent, std::int16_t& hiddenMode, const Catalogue& art, forms::Form& window);

    void Load();            // the dialog's load step: logo and captions from HiddenMode
    void ResetAfterApply(); // HiddenMode holds the value read back from the file

    forms::Image& Image1() { return m_image1; }
    forms::Label& NoticeLabel(int line)
    {
        return *m_notice.at(line);
    } // Label1, Label2, Label7, Label8, Label9
    forms::Label& Label10() { return m_label10; }
    forms::TextBox& Text4() { return m_text4; }
    forms::TextBox& Text5() { return m_text5; }
    forms::CommandButton& Command5() { return m_command5; }

private:
    void Run(const std::function<void()>& operation);
    void ApplyView();

    const Catalogue& m_art;
    forms::Form& m_window;
    HiddenModeSwitch m_switch;
    forms::Image m_image1;
    std::array<std::unique_ptr<forms::Label>, 5> m_notice;
    forms::Label m_label10;
    forms::TextBox m_text4;
    forms::TextBox m_text5;
    forms::CommandButton m_command5;
};

} // namespace mastline
