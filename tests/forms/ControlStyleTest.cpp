// ControlStyleTest.cpp: every control that takes a font shows it; a missing family falls back to sans.
#include "forms/ControlStyle.h"

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/TextBox.h"
#include "tests/forms/HostWindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <functional>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

// Makes a control of one kind and sets its font; returns the control so its widget can be asked.
using FontedControl = std::function<std::unique_ptr<Control>(QWidget&, const std::string&, double, bool)>;

// Gives a factory for one control type, so that a single parameterized test can run over unrelated
// classes. Kind needs a constructor taking the parent widget and a SetFont taking family, size and
// weight.
template <typename Kind> FontedControl Make()
{
    return [](QWidget& parent, const std::string& family, double size, bool bold) {
        auto control = std::make_unique<Kind>(parent);
        control->SetFont(family, size, bold);
        // The explicit conversion to the base pointer makes the lambda's return type match
        // FontedControl's; SetFont is called before it, while the concrete type is still known.
        return std::unique_ptr<Control>(std::move(control));
    };
}

// Name serves both as the failure text and as the last part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct KindCase {
    const char* Name;
    FontedControl Create;
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ControlFont : public ::testing::TestWithParam<KindCase> {};

TEST_P(ControlFont, ShowsTheInstalledFamilyAtTheSizeAndWeight)
{
    HostWindow host;
    const auto control = GetParam().Create(host.Widget(), "DejaVu Sans", 15.75, true);
    // QFontInfo describes the font that was really matched, whereas QFont would just repeat the
    // request, even for a family that is missing.
    const QFontInfo shown(control->Widget()->font());
    EXPECT_EQ(shown.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(shown.pointSizeF(), 15.75);
    EXPECT_TRUE(shown.bold());

    // A second control with other values shows that the size and weight come from the arguments
    // and are not fixed.
    const auto plain = GetParam().Create(host.Widget(), "DejaVu Sans", 9, false);
    EXPECT_FALSE(QFontInfo(plain->Widget()->font()).bold());
    EXPECT_DOUBLE_EQ(QFontInfo(plain->Widget()->font()).pointSizeF(), 9.0);
}

// To cover a further control that takes a font, add a line here; the test body needs no change.
INSTANTIATE_TEST_SUITE_P(Kinds, ControlFont,
                         ::testing::Values(KindCase {"Label", Make<Label>()},
                                           KindCase {"TextBox", Make<TextBox>()},
                                           KindCase {"ListBox", Make<ListBox>()},
                                           KindCase {"CommandButton", Make<CommandButton>()},
                                           KindCase {"OptionButton", Make<OptionButton>()},
                                           KindCase {"CheckBox", Make<CheckBox>()},
                                           KindCase {"Frame", Make<Frame>()}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

TEST(ChooseFont, AFamilyThatIsNotInstalledFallsBackToTheSystemSansAtTheSameSize)
{
    // The fallback is tested only if the family really is missing, so the test stops here when it
    // is installed.
    ASSERT_FALSE(QFontDatabase::hasFamily("No Such Family Mastline"));
    const QFontInfo chosen(ChooseFont("No Such Family Mastline", 15.75, true));
    // The expected family is read from the running system, not written down, as it differs between
    // machines. Size and weight must still come from the request.
    const QFontInfo system(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    EXPECT_EQ(chosen.family(), system.family());
    EXPECT_DOUBLE_EQ(chosen.pointSizeF(), 15.75);
    EXPECT_TRUE(chosen.bold());
}

TEST(ApplyBackColor, TheColourIsPaintedWhetherTheWidgetIsEnabledOrNot)
{
    HostWindow host;
    TextBox box(host.Widget());
    box.Move(0, 0, 2415, 285);
    // Set before the window is shown, so the first painting already has to use it.
    box.SetBackColor(255, 255, 192);
    host.Show();
    // The box is 161 by 19 pixels, which puts the point at 155, 9: clear of the border on the
    // right and halfway down.
    const QPoint inside(box.Widget()->width() - 6, box.Widget()->height() / 2); // right of any text
    EXPECT_EQ(testing::PixelOf(*box.Widget(), inside), QColor(255, 255, 192));
    // Qt keeps separate palette colours for disabled widgets, so a colour set for the enabled
    // state alone would turn grey here.
    box.SetEnabled(false);
    EXPECT_EQ(testing::PixelOf(*box.Widget(), inside), QColor(255, 255, 192));
}

} // namespace
} // namespace mastline::forms
