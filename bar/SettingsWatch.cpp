// SettingsWatch.cpp: the settings file's watch (PathWatch, over inotify), with its quiet delay.
#include "bar/SettingsWatch.h"

#include "platform/files/PathWatch.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

namespace mastline {
namespace {

// The program's own loop is the first; a message box or a file chooser runs another inside it.
bool InNestedEventLoop()
{
    return QThread::currentThread()->loopLevel() > 1;
}

} // namespace

struct SettingsWatch::Watcher {
    explicit Watcher(const std::string& filePath)
        : Path(QFileInfo(QString::fromStdString(filePath)).absoluteFilePath().toStdString()),
          Readable(QSocketNotifier::Read)
    {
        if (Path.Descriptor() >= 0) {
            Readable.setSocket(Path.Descriptor());
            Readable.setEnabled(true);
        }
    }
    PathWatch Path;
    QSocketNotifier Readable;
    QMetaObject::Connection OuterLoopWaits; // while a countdown that ran out in a nested loop waits
};

SettingsWatch::SettingsWatch(const std::string& filePath, forms::TimerSource& timers,
                             std::function<void()> settled)
    : m_settled(std::move(settled)), m_watcher(std::make_unique<Watcher>(filePath)),
      m_quiet(timers.MakeCountdown([this] { QuietEnded(); }))
{
    QObject::connect(&m_watcher->Readable, &QSocketNotifier::activated, &m_watcher->Readable, [this] {
        if (m_watcher->Path.TakeChanges())
            Changed();
    });
    m_folderExists = m_watcher->Path.FolderExists();
}

SettingsWatch::~SettingsWatch() = default;

const std::string& SettingsWatch::Problem() const
{
    return m_watcher->Path.Problem();
}

void SettingsWatch::Nudge()
{
    m_quiet->Start(kQuietMilliseconds);
}

// Other files of the folder never get here: the path's watch has told them apart already, before any timer.
void SettingsWatch::Changed()
{
    m_quiet->Start(kQuietMilliseconds);
}

void SettingsWatch::QuietEnded()
{
    m_quiet->Stop();
    Arm();
    if (InNestedEventLoop())
        AwaitOuterLoop();
    else
        m_settled();
}

// A message box's loop runs inside the handler that showed it, which may belong to the window that settled
// would rebuild. The countdown starts again once the program's own loop has nothing left to do: it waits
// for events, not on a timer.
void SettingsWatch::AwaitOuterLoop()
{
    if (m_watcher->OuterLoopWaits)
        return;
    m_watcher->OuterLoopWaits =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         &m_watcher->Readable, [this] {
                             if (InNestedEventLoop())
                                 return;
                             QObject::disconnect(m_watcher->OuterLoopWaits);
                             m_quiet->Start(kQuietMilliseconds);
                         });
}

void SettingsWatch::Arm()
{
    m_watcher->Path.Arm();
    m_folderExists = m_watcher->Path.FolderExists();
}

} // namespace mastline
