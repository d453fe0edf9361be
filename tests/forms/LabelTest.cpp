// LabelTest.cpp: the label shows its caption as typed, wrapped at blanks within its width.
#include "forms/Label.h"

#include "tests/forms/HostWindow.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;
using testing::ViewOf;

TEST(Label, ACaptionReadsBackAsSetAndMarkupStaysText)
{
    HostWindow host;
    Label label(host.Widget());
    for (const std::string caption : {"Index: 3", "<b>not bold</b>", "Grüße, ✓", ""}) {
        label.SetCaption(caption);
        EXPECT_EQ(label.Caption(), caption);
    }
    label.SetCaption("<b>not bold</b>");
    EXPECT_EQ(ViewOf<QLabel>(label).textFormat(), Qt::PlainText);
}

// The converter's prompt must break into lines inside 4140 x 1140 twips at 15.75 point bold.
TEST(Label, ALongCaptionWrapsWithinTheLabelsWidth)
{
    HostWindow host;
    Label label(host.Widget());
    label.Move(75, 75, 4140, 1140);
    label.SetFont("DejaVu Sans", 15.75, true);
    label.SetCaption("If this is the path to your ini file, press Convert");
    const QLabel& view = ViewOf<QLabel>(label);
    const int lineHeight = view.fontMetrics().lineSpacing();
    const int needed = view.heightForWidth(view.width());
    EXPECT_GT(needed, lineHeight) << "more than one line";
    EXPECT_LE(needed, view.height()) << "every line fits";
}

} // namespace
} // namespace mastline::forms
