// HiddenModeSwitchTest.cpp: the two word pairs and the about page's captions by moment.
#include "configdialog/HiddenModeSwitch.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

// The four words are spelled in the form NormalizedWord yields, capitals without outer blanks, so
// the table rows in lower case or with padding differ from them only by what normalizing removes.
const std::string kOn1 = "LANTERNSWAYOVERMUD";
const std::string kOn2 = "PAPERBOATSDRIFTPASTTHEQUIETGRAYHARBOURS";
const std::string kOff1 = "94";
const std::string kOff2 = "SILVERFERNSUNDERSNOW";

struct Shown {
    std::string label10, command5, caption;
    int logo;
    bool inputsEnabled;
};

// Text4 and Text5 are left to the callers, because a press empties them while an Apply reset keeps
// them. A failure is reported at a line in here, so the SCOPED_TRACE in the loops is what tells
// which row failed.
void ExpectShown(const AboutView& view, const Shown& shown)
{
    EXPECT_EQ(view.Label10, shown.label10);
    EXPECT_EQ(view.Command5, shown.command5);
    EXPECT_EQ(view.DialogCaption, shown.caption);
    EXPECT_EQ(view.Logo, shown.logo);
    EXPECT_EQ(view.InputsEnabled, shown.inputsEnabled);
}

const Shown kLoadedOff {"Type In The Magic Words!", "Make It Happen!", "Mastline Configuration", 11, true};
// The button text is compared exactly and differs from the one after an Apply reset, which reads
// "Make It Unhappen!". This constant therefore cannot stand in for the state after
// ResetAfterApply.
const Shown kLoadedOn {"It's done, Clever Boy. Now undo it.", "Make it Unhappen", "Mastline Configuration",
                       19, true};
// After a successful press the inputs are disabled; ResetAfterApply enables them again.
const Shown kSwitchedOn {"Yahoo! Something Happened. What?", "Oh you did it!", "Spit In The Face of Law!", 19,
                         false};
const Shown kSwitchedOff {"Yahoo! Something Unhappened. What?", "Oh you undid it!",
                          "Succumb To Law And Order!", 11, false};

TEST(HiddenModeSwitch, LoadShowsTheCaptionsAndLogoOfTheStoredMode)
{
    // Only 144 counts as on. Its neighbours 143 and 145 and the negative value must all load as
    // off, which rules out a range check or a test for nonzero.
    const struct {
        std::int16_t mode;
        Shown shown;
    } cases[] = {{0, kLoadedOff}, {144, kLoadedOn}, {143, kLoadedOff}, {145, kLoadedOff}, {-1, kLoadedOff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::int16_t mode = c.mode;
        HiddenModeSwitch about(mode);
        about.Load();
        ExpectShown(about.View(), c.shown);
        EXPECT_EQ(about.View().Text4, "");
        EXPECT_EQ(about.View().Text5, "");
    }
}

TEST(HiddenModeSwitch, EachPairInEachState)
{
    // A pair works only in its own order and only from the opposite state. A press that does not
    // match leaves mode and captions as Load set them, so mode 143 would stay 143 while the on
    // pair turns it into 144.
    const struct {
        const char* name;
        std::int16_t mode;
        std::string first, second;
        std::int16_t modeAfter;
        Shown shown;
    } cases[] = {
        {"on pair, mode off", 0, kOn1, kOn2, 144, kSwitchedOn},
        {"on pair in lower case with blanks", 0, "  lanternswayovermud ",
         " PaperBoatsDriftPastTheQuietGrayHarbours  ", 144, kSwitchedOn},
        {"on pair, mode 143 counts as off", 143, kOn1, kOn2, 144, kSwitchedOn},
        {"on pair in the wrong boxes", 0, kOn2, kOn1, 0, kLoadedOff},
        {"one right word and one wrong", 0, kOn1, "PAPERBOATS", 0, kLoadedOff},
        {"empty boxes", 0, "", "", 0, kLoadedOff},
        {"off pair while off", 0, kOff1, kOff2, 0, kLoadedOff},
        {"a tab is no blank", 0, "\t" + kOn1, kOn2, 0, kLoadedOff},
        {"off pair, mode on", 144, kOff1, kOff2, 0, kSwitchedOff},
        {"off pair in lower case with blanks", 144, " 94  ", "  silverfernsundersnow", 0, kSwitchedOff},
        {"on pair while on", 144, kOn1, kOn2, 144, kLoadedOn},
        {"off pair in the wrong boxes", 144, kOff2, kOff1, 144, kLoadedOn},
        {"empty boxes while on", 144, "", "", 144, kLoadedOn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch keeps hold of this variable and writes the new mode into it, so each row
        // needs its own mutable copy that outlives the switch.
        std::int16_t mode = c.mode;
        HiddenModeSwitch about(mode);
        about.Load();
        about.SetWords(c.first, c.second);
        about.Press();
        EXPECT_EQ(mode, c.modeAfter);
        ExpectShown(about.View(), c.shown);
        // Matched or not, both boxes are emptied.
        EXPECT_EQ(about.View().Text4, "");
        EXPECT_EQ(about.View().Text5, "");
    }
}

TEST(HiddenModeSwitch, AfterASwitchNoFurtherWordsAreTakenUntilApplyResets)
{
    std::int16_t mode = 0;
    HiddenModeSwitch about(mode);
    about.Load();
    about.SetWords(kOn1, kOn2);
    about.Press();
    ASSERT_EQ(mode, 144);

    // Apply saved and read back 144; the boxes and logo are left as they are.
    about.SetWords("left", "here");
    about.ResetAfterApply();
    ExpectShown(about.View(), {"It's done, Clever Boy. Now undo it.", "Make It Unhappen!",
                               "Mastline Configuration", 19, true});
    EXPECT_EQ(about.View().Text4, "left");

    // These words replace "left" and "here", and the press succeeds only because the reset has
    // made the switch accept words again.
    about.SetWords(kOff1, kOff2);
    about.Press();
    EXPECT_EQ(mode, 0);
    ExpectShown(about.View(), kSwitchedOff);

    about.ResetAfterApply();
    ExpectShown(about.View(),
                {"Type In The Magic Words!", "Make It Happen!", "Mastline Configuration", 11, true});
}

TEST(HiddenModeSwitch, ApplyResetFollowsTheModeReadBackNotTheSwitch)
{
    // A save that wrote "144" but the file then read back another value: the captions follow the model.
    std::int16_t mode = 0;
    HiddenModeSwitch about(mode);
    about.Load();
    about.SetWords(kOn1, kOn2);
    about.Press();
    // This changes the model behind the switch's back, as a reload would. The reset must read the
    // variable anew: the captions return to the off texts although the last press switched on.
    mode = 0;
    about.ResetAfterApply();
    EXPECT_EQ(about.View().Command5, "Make It Happen!");
    EXPECT_EQ(about.View().Label10, "Type In The Magic Words!");
    EXPECT_EQ(about.View().Logo, 19); // the logo is not reset by Apply
}

TEST(HiddenModeSwitch, NormalizedWordTrimsBlanksAndCapitalisesLettersOnly)
{
    // Only the outer blanks go: the one between the words stays, and the digit passes through
    // unchanged.
    EXPECT_EQ(NormalizedWord("  abc Def 9 "), "ABC DEF 9");
    EXPECT_EQ(NormalizedWord("   "), "");
    EXPECT_EQ(NormalizedWord("\xc3\xa9t\xc3\xa9"), "\xc3\xa9T\xc3\xa9"); // bytes above ASCII are kept
}

} // namespace
} // namespace mastline
