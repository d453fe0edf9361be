// AppearancePage.h: the "Appearance" page: texture and start state options, the fixed default buttons.
#pragma once

#include "forms/CheckBox.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/OptionButton.h"
#include "settings/SettingsFile.h"

#include <array>
#include <memory>

namespace mastline {

class Catalogue;

// The choices live in the option buttons until OK or Apply saves them; the model is not written.
class AppearancePage {
public:
    AppearancePage(QWidget& parent, const Catalogue& art);

    // The dialog's load step: the texture option and its sample from Texture, then the start option.
    void Load(const BarModel& model);
    // The three option buttons that the settings file takes.
    AppearanceOptions Options() const;

    forms::OptionButton& Option1(int index) { return *m_option1.at(index); }
    forms::OptionButton& Option2(int index) { return *m_option2.at(index); }
    forms::Image& ButtonSample() { return m_buttonSample; }
    forms::Frame& Frame3() { return m_frame3; }
    forms::CheckBox& Check2() { return m_check2; }
    forms::CheckBox& Check3() { return m_check3; }
    forms::Image& ClockVerify() { return m_clockVerify; }
    forms::Image& RecycleVerify() { return m_recycleVerify; }

private:
    void BuildDefaultButtons();
    void BuildStartState();
    void BuildTexture();
    void TextureClick(int index);

    const Catalogue& m_art;
    forms::Frame m_frame3;
    forms::Image m_clockVerify;
    forms::CheckBox m_check2;
    forms::Image m_recycleVerify;
    forms::CheckBox m_check3;
    forms::Frame m_frame2;
    std::array<std::unique_ptr<forms::OptionButton>, 2> m_option2;
    forms::Frame m_frame1;
    std::array<std::unique_ptr<forms::OptionButton>, 3> m_option1;
    forms::Image m_buttonSample;
};

} // namespace mastline
