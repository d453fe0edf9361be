// HiddenModeSwitch.cpp: the hidden mode's switch and its captions.
#include "configdialog/HiddenModeSwitch.h"

#include "art/PictureIndex.h"
#include "model/BarModel.h"

#include <algorithm>

namespace mastline {

std::string NormalizedWord(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    std::string word(text.substr(first, last - first + 1));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return word;
}

bool HiddenModeSwitch::IsOn() const
{
    return m_hiddenMode == kHiddenModeOn;
}

void HiddenModeSwitch::Load()
{
    if (IsOn()) {
        m_view.Command5 = "Make it Unhappen";
        m_view.Label10 = "It's done, Clever Boy. Now undo it.";
    }
    m_view.Logo = IsOn() ? kAboutHiddenLogo : kAboutLogo;
}

void HiddenModeSwitch::SetWords(std::string first, std::string second)
{
    m_view.Text4 = std::move(first);
    m_view.Text5 = std::move(second);
}

void HiddenModeSwitch::Press()
{
    const std::string first = NormalizedWord(m_view.Text4);
    const std::string second = NormalizedWord(m_view.Text5);
    const bool on = IsOn();
    const bool matches = on ? first == kSwitchOffFirstWord && second == kSwitchOffSecondWord
                            : first == kSwitchOnFirstWord && second == kSwitchOnSecondWord;
    m_view.Text4.clear();
    m_view.Text5.clear();
    if (!matches)
        return;
    if (on)
        SwitchOff();
    else
        SwitchOn();
    m_view.InputsEnabled = false;
}

void HiddenModeSwitch::SwitchOn()
{
    m_view.Command5 = "Oh you did it!";
    m_hiddenMode = kHiddenModeOn;
    m_view.Label10 = "Yahoo! Something Happened. What?";
    m_view.Logo = kAboutHiddenLogo;
    m_view.DialogCaption = "Spit In The Face of Law!";
}

void HiddenModeSwitch::SwitchOff()
{
    m_view.Command5 = "Oh you undid it!";
    m_view.Label10 = "Yahoo! Something Unhappened. What?";
    m_view.Logo = kAboutLogo;
    m_hiddenMode = 0;
    m_view.DialogCaption = "Succumb To Law And Order!";
}

void HiddenModeSwitch::ResetAfterApply()
{
    m_view.Label10 = IsOn() ? "It's done, Clever Boy. Now undo it." : "Type In The Magic Words!";
    m_view.Command5 = IsOn() ? "Make It Unhappen!" : "Make It Happen!";
    m_view.DialogCaption = kDialogCaption;
    m_view.InputsEnabled = true;
}

} // namespace mastline
