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
#include "platform/startup/DisplayFailureWatch.h"
#include "platform/startup/InstanceLock.h"
#include "platform/startup/QtArguments.h"
#include "platform/startup/QuitOnSignal.h"
#include "platform/startup/SessionBusWarmUp.h"

#include <QApplication>
#include <QThreadPool>
#include <cstdio>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

void Say(const std::string& sentence)
{
    std::fprintf(stderr, "%s: %s\n", mastline::kBarProgram, sentence.c_str());
}

// Icons are decoded in worker threads into buffers of a megabyte or more, freed once the small picture is
// made. glibc raises its mmap threshold after each such buffer is freed, so the next ones come from the
// thread's arena, whose free top is kept below a trim threshold raised alongside: megabytes per worker that
// no malloc_trim gives back. A fixed threshold keeps every large buffer a mapping of its own, returned when
// freed. One arena for all threads: a worker's arena would keep its padded top and the pages its pictures
// pin, and malloc_trim returns the free top of the main arena only. The bar's thread waits for the icons at
// start anyway, so it loses nothing to the shared lock.
// Qt's large image conversions and smooth scaling run on its global pool: idle threads there would keep
// their stacks for 30 s, so they end as soon as there is no work.
void ReturnPictureMemoryPromptly()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
    QThreadPool::globalInstance()->setExpiryTimeout(0);
}

// Started from a menu, the bar has no terminal: the sentence goes into a message box too when there is a
// display, and then the bar ends with status 1.
int RefuseToStart(const std::string& sentence, const char* programPath)
{
    using namespace mastline;
    if (!DisplayProblem(ProcessDisplayEnvironment()).empty()) {
        Say(sentence);
        return 1;
    }
    PreferX11();
    QtArguments qtArguments(programPath, kBarProgram);
    QApplication application(qtArguments.Count(), qtArguments.Values());
    QApplication::setApplicationName(kBarProgram);
    MessageReport().Failure("Mastline settings", sentence);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace mastline;
    // Before anything sets a variable for the bar itself: the programs it starts get this environment.
    const StartEnvironment startEnvironment = StartEnvironment::Capture();
    const BarStart start = ReadBarOptions(ArgumentsOf(argc, argv));
    if (start.Decision.Action != StartAction::Run)
        return FinishStart(start.Decision);

    // Taken once: what happens to the current directory later does not move the settings.
    const FolderChoice folder = ChooseSettingsFolder(start.Options, ProcessUserEnvironment());
    if (!folder.Problem.empty())
        return RefuseToStart(folder.Problem, argv[0]);
    InstanceLock lock(folder.Folder, ProcessLockPlace());
    if (lock.State() == LockState::AlreadyRunning) {
        Say("A bar is already running on the settings folder \"" + folder.Folder + "\"; this one ends.");
        return 0;
    }
    if (!lock.Warning().empty())
        Say(lock.Warning());

    ReturnPictureMemoryPromptly();
    PreferX11();
    QtArguments qtArguments(argv[0], kBarProgram);
    // The display is asked for a sentence only if Qt cannot open it: no connection of our own at every start.
    // The watch ends the process without unwinding, so the lock file is removed first.
    std::optional<DisplayFailureWatch> displayWatch(std::in_place, ProcessDisplayEnvironment(),
                                                    [&lock](const std::string& sentence) {
                                                        lock.Release();
                                                        Say(sentence);
                                                    });
    QApplication application(qtArguments.Count(), qtArguments.Values());
    displayWatch.reset();
    ConnectSessionBusInBackground();
    QApplication::setApplicationName(kBarProgram);
    // The bar is a tool window; closing the dialog or a message box must not end the program.
    application.setQuitOnLastWindowClosed(false);

    MessageReport report;
    X11Desktop desktop({start.Options.Monitor,
                        start.Options.NoReserve ? SpaceReservation::None : SpaceReservation::Reserve,
                        [&report](const std::string& sentence) { report.Warning(sentence); }});
    X11StartupFeedback startupFeedback;
    PosixPrograms programs(startupFeedback, startEnvironment);
    QtPictures pictures;
    SystemClock clock;
    forms::QtTimerSource timers;
    MastlineApp app({desktop, programs, pictures, clock, report, timers, [&folder] { return folder.Folder; },
                     forms::FileDialogChooser()});
    app.Model().SettingsDirMadeOnSave = folder.CreateOnSave;
    const QuitOnSignal quitOnSignal;
    if (!app.Start())
        return 1;
    if (quitOnSignal.Asked())
        return 0;
    return application.exec();
}
