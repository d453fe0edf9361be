// CommonDialogTest.cpp: the filter's translation, the chosen file, and a cancel that changes nothing.
#include "forms/CommonDialog.h"

#include "tests/forms/HostWindow.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace mastline::forms {
namespace {

using testing::HostWindow;

// Checks how a filter in pipe-separated form is turned into Qt's name filters, and what a file
// dialog does with the user's answer. The first part runs a table of filter strings through
// QtNameFilters. The second gives CommonDialog a chooser function that stands in for the user, so
// that the stored file name can be checked without a window. The last opens the real QFileDialog,
// whose modal loop blocks the test, so a timer set beforehand has to operate it from inside.
struct FilterCase {
    std::string Filter;
    std::string Qt;
};

// GoogleTest finds this by argument-dependent lookup and prints the filter in a failure message,
// in place of the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << '"' << c.Filter << '"';
}

class NameFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilters, KeepTheEntriesInOrderInQtsForm)
{
    EXPECT_EQ(QtNameFilters(GetParam().Filter), GetParam().Qt);
}

// A filter is a run of description and pattern pairs. "Pictures|*.png;*.svg;*.xpm" gets its
// patterns added in brackets with blanks for semicolons, while a description that already ends in
// its patterns does not get them twice. "Dangling" has no pattern after it and is dropped, and an
// empty filter gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Filters, NameFilters,
    ::testing::Values(FilterCase {"Applications (*.exe)|*.exe", "Applications (*.exe)"},
                      FilterCase {"Icons (*.ico)|*.ico", "Icons (*.ico)"},
                      FilterCase {"Applications (*.exe)|*.exe|Programs|*",
                                  "Applications (*.exe);;Programs (*)"},
                      FilterCase {"Pictures|*.png;*.svg;*.xpm", "Pictures (*.png *.svg *.xpm)"},
                      FilterCase {"Icons (*.ico;*.png)|*.ico;*.png", "Icons (*.ico *.png)"},
                      FilterCase {"Odd|*.a|Dangling", "Odd (*.a)"}, FilterCase {"", ""}));

TEST(CommonDialog, AChosenFileBecomesFileNameAndACancelKeepsIt)
{
    HostWindow host;
    // The chooser below captures this by reference, so changing it later changes what the next
    // ShowOpen is told.
    std::optional<std::string> answer = "/usr/bin/xterm";
    std::vector<std::string> filters;
    QWidget* parentGiven = nullptr;
    CommonDialog dialog(host.Widget(), [&](QWidget* parent, const std::string& filter) {
        parentGiven = parent;
        filters.push_back(filter);
        return answer;
    });
    dialog.SetFilter("Applications (*.exe)|*.exe");
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), "/usr/bin/xterm");
    EXPECT_EQ(parentGiven, &host.Widget());

    // An empty optional is how the chooser reports a cancel.
    answer.reset();
    dialog.SetFilter("Icons (*.ico)|*.ico");
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), "/usr/bin/xterm");
    // The chooser receives the filter just as it was set, and the one set last is used on the
    // second call; translating it is left to the chooser.
    EXPECT_EQ(filters, (std::vector<std::string> {"Applications (*.exe)|*.exe", "Icons (*.ico)|*.ico"}));
}

// Works the real modal dialog from inside its own event loop, as a user would.
void WhenTheDialogIsUp(const std::function<void(QFileDialog&)>& act)
{
    // The timer has no parent and outlives this function, so it has to delete itself once it has
    // done its work.
    auto* poll = new QTimer;
    // Both captures are copies, because the timeout comes after this function has returned and its
    // parameters are gone.
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // Until the dialog is up the active modal widget is null or something else, the cast gives
        // null, and the timer tries again 10 ms later.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before acting, so that no further tick can act on the dialog a second time.
            // deleteLater is used because the timer is still in the middle of emitting its own
            // signal.
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start(10);
}

TEST(CommonDialog, TheRealDialogShowsTheFiltersAndReturnsTheFullPath)
{
    testing::TempDir dir;
    dir.Write("tool.exe", "");
    HostWindow host;
    host.Show();
    CommonDialog dialog(host.Widget(), FileDialogChooser());
    dialog.SetFilter("Applications (*.exe)|*.exe|Programs|*");
    QStringList shownFilters;
    // Must be set up before ShowOpen, which does not return until the dialog closes. Capturing
    // locals by reference works because the callback runs during that call.
    WhenTheDialogIsUp([&](QFileDialog& open) {
        shownFilters = open.nameFilters();
        const QString tool = QString::fromStdString(dir.File("tool.exe"));
        open.selectFile(tool);
        // As the user types it: selectFile leaves the name field alone once that has the focus, which it
        // gets when the dialog's window turns active, at a moment of the window system's choosing.
        if (auto* name = open.findChild<QLineEdit*>("fileNameEdit"))
            name->setText(tool);
        else
            ADD_FAILURE() << "the dialog has no file name field";
        static_cast<QDialog&>(open).accept(); // QFileDialog hides its override behind the public one
    });
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), dir.File("tool.exe"));
    EXPECT_EQ(shownFilters, (QStringList {"Applications (*.exe)", "Programs (*)"}));

    // The second round cancels, and the path chosen in the first round must survive it.
    WhenTheDialogIsUp([](QFileDialog& open) { open.reject(); });
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), dir.File("tool.exe"));
}

} // namespace
} // namespace mastline::forms
