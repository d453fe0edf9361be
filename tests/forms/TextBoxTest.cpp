// TextBoxTest.cpp: the text box keeps any text as set or typed and raises Change for each change.
#include "forms/TextBox.h"

#include "tests/forms/HostWindow.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

TEST(TextBox, TextReadsBackByteForByte)
{
    HostWindow host;
    TextBox box(host.Widget());
    const std::string longText(600, 'x');
    for (const std::string text :
         {"C:\\Programs\\tool.exe", "/home/zoë/Menü ✓.png", "  blanks kept  ", "", longText.c_str()}) {
        box.SetText(text);
        EXPECT_EQ(box.Text(), text);
    }
}

TEST(TextBox, ChangeIsRaisedForCodeAndTypingButNotForTheSameText)
{
    HostWindow host;
    TextBox box(host.Widget());
    host.Show();
    std::vector<std::string> seen;
    box.Change = [&] { seen.push_back(box.Text()); };
    box.SetText("ab");
    box.SetText("ab");
    QTest::keyClicks(box.Widget(), "c");
    EXPECT_EQ(seen, (std::vector<std::string> {"ab", "abc"}));
}

TEST(TextBox, ADisabledBoxTakesNoTyping)
{
    HostWindow host;
    TextBox box(host.Widget());
    box.SetText("kept");
    box.SetEnabled(false);
    host.Show();
    QTest::keyClicks(box.Widget(), "zz");
    EXPECT_EQ(box.Text(), "kept");
    EXPECT_FALSE(box.Enabled());
}

} // namespace
} // namespace mastline::forms
