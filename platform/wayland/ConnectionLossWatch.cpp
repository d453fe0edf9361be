// ConnectionLossWatch.cpp: a Qt message handler for the whole run on Wayland, waiting for the one message
// that means the compositor is gone.
#include "platform/wayland/ConnectionLossWatch.h"

#include <QCoreApplication>
#include <QMessageLogContext>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

namespace mastline {

namespace {

// How long Qt's event thread, which sees the loss first, leaves the main thread to tell it.
constexpr std::chrono::seconds kMainThreadGrace {3};

// Qt's event thread and the main thread may both see the loss: it is told once, on the main thread, which
// owns the Qt objects that tidying up removes; a thread that sees it meanwhile waits.
struct Telling {
    std::once_flag Once;
    std::mutex Mutex;
    std::condition_variable Told;
    bool Done {false};
};

struct Armed {
    std::string Sentence;
    ConnectionLossWatch::End End;
    QtMessageHandler Previous {nullptr};
    std::shared_ptr<Telling> Tell {std::make_shared<Telling>()};
};

// The armed watch, for the handler, which Qt calls without a context of ours.
std::unique_ptr<Armed> g_armed;
// The message may come from Qt's event thread while the main thread ends the watch.
std::mutex g_armedMutex;

void TellOnce(const Armed& armed)
{
    std::call_once(armed.Tell->Once, [&armed] {
        armed.End(armed.Sentence);
        const std::lock_guard lock(armed.Tell->Mutex);
        armed.Tell->Done = true;
        armed.Tell->Told.notify_all();
    });
}

void TellLoss(const Armed& armed)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        TellOnce(armed);
        return;
    }
    // The posted call carries nothing of its own: it finds the watch under the lock, so that what it reads
    // passes between the threads by a lock of ours, not by Qt's event queue alone.
    QMetaObject::invokeMethod(
        application,
        [] {
            std::unique_lock armedLock(g_armedMutex);
            if (!g_armed)
                return;
            const Armed posted = *g_armed;
            armedLock.unlock();
            TellOnce(posted);
        },
        Qt::QueuedConnection);
    std::unique_lock lock(armed.Tell->Mutex);
    // Returning lets Qt end the process: so this thread waits, and tells it itself if the main thread does
    // not come to it.
    if (!armed.Tell->Told.wait_for(lock, kMainThreadGrace, [&armed] { return armed.Tell->Done; })) {
        lock.unlock();
        TellOnce(armed);
    }
}

void Watching(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(g_armedMutex);
    if (g_armed && IsConnectionLoss(text)) {
        const Armed armed = *g_armed;
        lock.unlock();
        TellLoss(armed);
        return;
    }
    const QtMessageHandler previous = g_armed ? g_armed->Previous : nullptr;
    lock.unlock();
    if (previous)
        previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

bool IsConnectionLoss(const QString& message)
{
    // The two lines of Qt 6's QWaylandDisplay::checkError: a closed socket, and any other fatal error.
    return message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

std::string ConnectionLossSentence(const std::string& displayName)
{
    return "The Wayland compositor on \"" + displayName +
           "\" went away, so the bar ends; start it again once the compositor runs.";
}

ConnectionLossWatch::ConnectionLossWatch(const std::string& displayName, End end)
{
    const std::lock_guard lock(g_armedMutex);
    g_armed = std::make_unique<Armed>();
    g_armed->Sentence = ConnectionLossSentence(displayName);
    g_armed->End = std::move(end);
    g_armed->Previous = qInstallMessageHandler(Watching);
}

ConnectionLossWatch::~ConnectionLossWatch()
{
    const std::lock_guard lock(g_armedMutex);
    qInstallMessageHandler(g_armed->Previous);
    g_armed.reset();
}

} // namespace mastline
