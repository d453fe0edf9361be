// main.cpp: MastlineBeta, the launcher bar: reads the start options, settles the settings folder and its
// lock, builds the services and the application, and runs.
#include "bar/BarOptions.h"
#include "bar/MastlineApp.h"
#include "platform/MessageReport.h"
#include "platform/SystemClock.h"
#include "platform/desktop/PreferX11.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/TimerSource.h"
#include "platform/pictures/QtPictures.h"
#include "platform/programs/PosixPrograms.h"
#include "platform/programs/X11StartupFeedback.h"
#include "platform/startup/DisplayCheck.h"
#include "platform/startup/InstanceLock.h"
#include "platform/startup/QtArguments.h"

#include <QApplication>
#include <cstdio>

namespace {

void Say(const std::string& sentence)
{
    std::fprintf(stderr, "%s: %s\n", mastline::kBarProgram, sentence.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    using namespace mastline;
    const BarStart start = ReadBarOptions(ArgumentsOf(argc, argv));
    if (start.Decision.Action != StartAction::Run)
        return FinishStart(start.Decision);

    // Taken once: what happens to the current directory later does not move the settings.
    const FolderChoice folder = ChooseSettingsFolder(start.Options, ProcessUserEnvironment());
    if (!folder.Problem.empty()) {
        Say(folder.Problem);
        return 1;
    }
    const InstanceLock lock(folder.Folder, ProcessLockPlace());
    if (lock.State() == LockState::AlreadyRunning) {
        Say("A bar is already running on the settings folder \"" + folder.Folder + "\"; this one ends.");
        return 0;
    }
    if (!lock.Warning().empty())
        Say(lock.Warning());

    PreferX11();
    if (const std::string problem = DisplayProblem(ProcessDisplayEnvironment()); !problem.empty()) {
        Say(problem);
        return 1;
    }
    QtArguments qtArguments(argv[0], kBarProgram);
    QApplication application(qtArguments.Count(), qtArguments.Values());
    QApplication::setApplicationName(kBarProgram);
    // The bar is a tool window; closing the dialog or a message box must not end the program.
    application.setQuitOnLastWindowClosed(false);

    MessageReport report;
    X11Desktop desktop({start.Options.Monitor,
                        start.Options.NoReserve ? SpaceReservation::None : SpaceReservation::Reserve,
                        [&report](const std::string& sentence) { report.Warning(sentence); }});
    X11StartupFeedback startupFeedback;
    PosixPrograms programs(startupFeedback);
    QtPictures pictures;
    SystemClock clock;
    forms::QtTimerSource timers;
    MastlineApp app({desktop, programs, pictures, clock, report, timers, [&folder] { return folder.Folder; },
                     forms::FileDialogChooser()});
    app.Model().SettingsDirMadeOnSave = folder.CreateOnSave;
    if (!app.Start())
        return 1;
    return application.exec();
}
