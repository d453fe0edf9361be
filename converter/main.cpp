// main.cpp: revlift, the converter of old settings files: its start options, then one window; or an
// import of another bar's launchers, without a window.
#include "art/Catalogue.h"
#include "converter/RevliftForm.h"
#include "converter/RevliftOptions.h"
#include "converter/import/ImportCommand.h"
#include "forms/QtArguments.h"
#include "platform/MessageReport.h"
#include "platform/files/PosixFiles.h"
#include "platform/files/XdgFolders.h"
#include "platform/programs/DesktopFileId.h"
#include "platform/x11/DisplayCheck.h"
#include "platform/x11/SecondaryWindow.h"

#include <QApplication>
#include <cstdio>

namespace {

using namespace mastline;

void Say(const std::string& sentence)
{
    const std::string line = std::string(kRevliftProgram) + ": " + sentence + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The environment is read here, once, and handed down.
int Import(const RevliftStart& start)
{
    const UserEnvironment user = ProcessUserEnvironment();
    const ImportTarget target = ChooseImportTarget(start, user);
    if (!start.Import->empty() && !target.Problem.empty()) {
        Say(target.Problem);
        return 1;
    }
    PosixFiles files;
    const ImportEnvironment environment {user.Home, user.ConfigHome, XdgDataFolders(), RunGsettings};
    const ImportOutcome outcome =
        RunImport({*start.Import, target.File, target.FolderToMake, start.Force}, environment, files);
    std::fwrite(outcome.Output.data(), 1, outcome.Output.size(), stdout);
    std::fflush(stdout);
    for (const std::string& sentence : outcome.Sentences)
        Say(sentence);
    return outcome.Status;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace mastline;
    const RevliftStart start = ReadRevliftOptions(ArgumentsOf(argc, argv));
    if (start.Decision.Action != StartAction::Run)
        return FinishStart(start.Decision);
    if (start.Import)
        return Import(start);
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
    PosixFiles files;
    RevliftForm form(report, files, file.File);
    form.SetIcon(catalogue.ConverterIcon());
    form.CloseBox = [] { QApplication::quit(); };
    // A small tool that is started by hand and used at once: no taskbar button.
    MarkSecondaryWindow(form.Window(), nullptr);
    form.Show();
    return QApplication::exec();
}
