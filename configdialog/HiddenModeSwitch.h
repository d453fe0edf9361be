// HiddenModeSwitch.h: the about page's hidden mode: the two word pairs and the captions by moment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mastline {

// An easter egg that guards nothing but a logo: the words are no credential.
inline constexpr std::string_view kSwitchOnFirstWord = "LANTERNSWAYOVERMUD";
inline constexpr std::string_view kSwitchOnSecondWord = "PAPERBOATSDRIFTPASTTHEQUIETGRAYHARBOURS";
inline constexpr std::string_view kSwitchOffFirstWord = "94";
inline constexpr std::string_view kSwitchOffSecondWord = "SILVERFERNSUNDERSNOW";

inline constexpr const char* kDialogCaption = "Mastline Configuration";

// What the about page shows; the dialog's caption is part of it.
struct AboutView {
    std::string Label10 {"Type In The Magic Words!"};
    std::string Command5 {"Make It Happen!"};
    std::string DialogCaption {kDialogCaption};
    int Logo {0};              // Form1.Buttons picture of Image1; 0 for none
    std::string Text4;         // first word
    std::string Text5;         // second word
    bool InputsEnabled {true}; // Text4, Text5 and Command5
};

// Reads and writes HiddenMode of the model: 144 is on, every other value off.
class HiddenModeSwitch {
public:
    explicit HiddenModeSwitch(std::int16_t& hiddenMode) : m_hiddenMode(hiddenMode) {}

    void Load();            // the dialog's load step
    void Press();           // Command5's Click: compares the two boxes with the pair that applies
    void ResetAfterApply(); // HiddenMode now holds what the file holds
    void SetWords(std::string first, std::string second);

    const AboutView& View() const { return m_view; }

private:
    bool IsOn() const;
    void SwitchOn();
    void SwitchOff();

    std::int16_t& m_hiddenMode;
    AboutView m_view;
};

// Leading and trailing blanks removed, letters turned into capitals.
std::string NormalizedWord(std::string_view text);

} // namespace mastline
