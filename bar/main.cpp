// main.cpp: MastlineBeta, the launcher bar: reads the start options, settles the settings folder and its
// lock, builds the services and the application, and runs.
#include "bar/BarOptions.h"
#include "bar/LaunchRequests.h"
#include "bar/MastlineApp.h"
#include "forms/CommonDialog.h"
#include "forms/QtArguments.h"
#include "forms/SessionBusWarmUp.h"
#include "forms/StillBlink.h"
#include "forms/TimerSource.h"
#include "platform/MessageReport.h"
#include "platform/QtDesktop.h"
#include "platform/SystemClock.h"
#include "platform/files/PosixFiles.h"
#include "platform/instance/InstanceLock.h"
#include "platform/instance/LaunchClient.h"
#include "platform/instance/LaunchServer.h"
#include "platform/instance/QuitOnSignal.h"
#include "platform/pictures/QtPictures.h"
#include "platform/programs/PosixPrograms.h"
#include "platform/wayland/ActivationFeedback.h"
#include "platform/wayland/BackendChoice.h"
#include "platform/wayland/ConnectionLossWatch.h"
#include "platform/wayland/LayerShellProbe.h"
#include "platform/wayland/MemoryBuffers.h"
#include "platform/wayland/NoStartupFeedback.h"
#include "platform/wayland/QtConnection.h"
#include "platform/wayland/QtWaylandPlugin.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/x11/DisplayCheck.h"
#include "platform/x11/DisplayFailureWatch.h"
#include "platform/x11/ServerBlink.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11StartupFeedback.h"

#include <QApplication>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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
int RefuseToStart(const std::string& sentence, const char* programPath, mastline::Backend backend)
{
    using namespace mastline;
    PrepareQtFor(backend);
    if (!DisplayProblem(ProcessDisplayEnvironment()).empty()) {
        Say(sentence);
        return 1;
    }
    QtArguments qtArguments(programPath, kBarProgram);
    QApplication application(qtArguments.Count(), qtArguments.Values());
    QApplication::setApplicationName(kBarProgram);
    MessageReport().Failure("Mastline settings", sentence);
    return 1;
}

// The backend's services: the one desktop of the run and the startup feedback, which lives shorter.
struct BackendServices {
    std::unique_ptr<mastline::Desktop> Desk;
    std::unique_ptr<mastline::StartupFeedback> Feedback;
};

std::unique_ptr<mastline::StartupFeedback> WaylandStartupFeedback()
{
    using namespace mastline;
    auto activation = std::make_unique<ActivationFeedback>(QtDisplay());
    if (activation->Offered())
        return activation;
    return std::make_unique<NoStartupFeedback>();
}

// On the backend chosen at start; without Qt's X11 connection under the X11 choice (Qt told to use another
// platform, offscreen for instance) there is no backend, only Qt. fail ends the program.
BackendServices MakeBackend(mastline::Backend backend, const mastline::BarOptions& options,
                            mastline::Report& report, const std::function<void(const std::string&)>& fail)
{
    using namespace mastline;
    const auto warn = [&report](const std::string& sentence) { report.Warning(sentence); };
    if (backend == Backend::Wayland) {
        auto desktop = std::make_unique<WaylandDesktop>(WaylandDesktopOptions {
            options.Monitor, options.NoReserve ? ZoneWish::None : ZoneWish::Reserve, warn, fail});
        if (!desktop->Ready())
            fail("Qt's Wayland connection offers no layer-shell (zwlr_layer_shell_v1), which the bar needs; "
                 "start it with --platform x11 to run it on XWayland.");
        forms::UseStillBlinks(desktop->StillBlinks());
        return {std::move(desktop), WaylandStartupFeedback()};
    }
    if (std::unique_ptr<X11Connection> connection = X11Connection::OfQt()) {
        auto desktop = std::make_unique<X11Desktop>(
            std::move(connection),
            X11DesktopOptions {options.Monitor,
                               options.NoReserve ? SpaceReservation::None : SpaceReservation::Reserve, warn});
        std::unique_ptr<StartupFeedback> feedback = desktop->MakeStartupFeedback();
        forms::UseStillBlinks(&ServerBlink::Create);
        return {std::move(desktop), std::move(feedback)};
    }
    // Starts are still announced where a display answers, on a connection of the feedback's own.
    return {std::make_unique<QtDesktop>(), std::make_unique<X11StartupFeedback>()};
}

// --launch N: the bar running on the folder does the work, so this process needs no display.
int AskRunningBar(const mastline::BarOptions& options)
{
    using namespace mastline;
    const FolderChoice folder = ChooseSettingsFolder(options, ProcessUserEnvironment());
    if (!folder.Problem.empty()) {
        Say(folder.Problem);
        return 1;
    }
    const LaunchOutcome outcome = AskBarToLaunch(folder.Folder, ProcessLockPlace(), *options.Launch);
    if (!outcome.Sentence.empty())
        Say(outcome.Sentence);
    return outcome.Status;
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
    if (start.Options.Launch)
        return AskRunningBar(start.Options);
    const BackendEnvironment session =
        ProcessBackendEnvironment(start.Options.Platform, QtWaylandPluginInstalled());
    const BackendDecision backend = ChooseBackend(session, [] { return ProbeCompositor(); });
    if (!backend.Problem.empty()) {
        Say(backend.Problem);
        return 1;
    }
    if (!backend.Note.empty())
        Say(backend.Note);

    // Taken once: what happens to the current directory later does not move the settings.
    const FolderChoice folder = ChooseSettingsFolder(start.Options, ProcessUserEnvironment());
    if (!folder.Problem.empty())
        return RefuseToStart(folder.Problem, argv[0], backend.Chosen);
    InstanceLock lock(folder.Folder, ProcessLockPlace());
    if (lock.State() == LockState::AlreadyRunning) {
        Say("A bar is already running on the settings folder \"" + folder.Folder + "\"; this one ends.");
        return 0;
    }
    if (!lock.Warning().empty())
        Say(lock.Warning());

    ReturnPictureMemoryPromptly();
    PrepareQtFor(backend.Chosen);
    if (backend.Chosen == Backend::Wayland)
        PaintInMemoryOnly();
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
    // A bar that cannot be shown at all ends at once, without unwinding, so the lock file is removed first.
    const auto fail = [&lock](const std::string& sentence) {
        lock.Release();
        RemoveLaunchSockets();
        Say(sentence);
        std::fflush(stderr);
        std::_Exit(1);
    };
    // Qt ends the process when the compositor goes away; the bar says so and tidies up first.
    std::optional<ConnectionLossWatch> connectionLossWatch;
    if (backend.Chosen == Backend::Wayland)
        connectionLossWatch.emplace(session.WaylandDisplay.empty() ? "wayland-0" : session.WaylandDisplay,
                                    fail);
    const BackendServices backendServices = MakeBackend(backend.Chosen, start.Options, report, fail);
    Desktop& desktop = *backendServices.Desk;
    PosixPrograms programs(*backendServices.Feedback, startEnvironment);
    QtPictures pictures;
    SystemClock clock;
    forms::QtTimerSource timers;
    PosixFiles files;
    MastlineApp app({desktop, programs, pictures, clock, report, timers, files,
                     [&folder] { return folder.Folder; }, forms::FileDialogChooser()});
    app.Model().SettingsDirMadeOnSave = folder.CreateOnSave;
    const QuitOnSignal quitOnSignal;
    if (!app.Start())
        return 1;
    const LaunchRequests launchRequests(
        app, desktop,
        {folder.Folder, ProcessLockPlace(), lock.State() == LockState::Held, start.Options.Keys}, report);
    if (quitOnSignal.Asked())
        return 0;
    return application.exec();
}
