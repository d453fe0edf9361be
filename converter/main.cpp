// main.cpp: revlift, the converter of old settings files: its start options, then one window.
#include "art/Catalogue.h"
#include "converter/RevliftForm.h"
#include "converter/RevliftOptions.h"
#include "platform/MessageReport.h"
#include "platform/desktop/SecondaryWindow.h"
#include "platform/startup/DisplayCheck.h"
#include "platform/startup/QtArguments.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace mastline;
    const RevliftStart start = ReadRevliftOptions(ArgumentsOf(argc, argv));
    if (start.Decision.Action != StartAction::Run)
        return FinishStart(start.Decision);
    const RevliftFile file = ChooseRevliftFile(start, ProcessUserEnvironment());
    if (!file.Problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", kRevliftProgram, file.Problem.c_str());
        return 1;
    }
    if (const std::string problem = DisplayProblem(ProcessDisplayEnvironment()); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", kRevliftProgram, problem.c_str());
        return 1;
    }

    QtArguments qtArguments(argv[0], kRevliftProgram);
    QApplication application(qtArguments.Count(), qtArguments.Values());
    QApplication::setApplicationName(kRevliftProgram);
    // The window's close box ends the program, and nothing else: closing a message box must not.
    QApplication::setQuitOnLastWindowClosed(false);

    const Catalogue catalogue;
    MessageReport report;
    RevliftForm form(report, file.File);
    form.SetIcon(catalogue.ConverterIcon());
    form.CloseBox = [] { QApplication::quit(); };
    // A small tool that is started by hand and used at once: no taskbar button.
    MarkSecondaryWindow(form.Window(), nullptr);
    form.Show();
    return QApplication::exec();
}
