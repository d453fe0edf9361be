// SettingsWatch.cpp: the settings file's watch over QFileSystemWatcher (inotify), with its quiet delay.
#include "bar/SettingsWatch.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>

namespace mastline {
namespace {

// The folder itself when it exists, else the nearest parent that does; empty when none does.
QString NearestExistingFolder(const QString& folder)
{
    QString at = folder;
    while (!QFileInfo(at).isDir()) {
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at)
            return {};
        at = parent;
    }
    return at;
}

// The program's own loop is the first; a message box or a file chooser runs another inside it.
bool InNestedEventLoop()
{
    return QThread::currentThread()->loopLevel() > 1;
}

} // namespace

struct SettingsWatch::Watcher {
    QFileSystemWatcher Qt;
    QString File;
    QString Folder;
    QMetaObject::Connection OuterLoopWaits; // while a countdown that ran out in a nested loop waits
};

SettingsWatch::SettingsWatch(const std::string& filePath, forms::TimerSource& timers,
                             std::function<void()> settled)
    : m_settled(std::move(settled)), m_watcher(std::make_unique<Watcher>()),
      m_quiet(timers.MakeCountdown([this] { QuietEnded(); }))
{
    m_watcher->File = QFileInfo(QString::fromStdString(filePath)).absoluteFilePath();
    m_watcher->Folder = QFileInfo(m_watcher->File).absolutePath();
    QFileSystemWatcher& qt = m_watcher->Qt;
    QObject::connect(&qt, &QFileSystemWatcher::fileChanged, &qt, [this] { Changed(); });
    QObject::connect(&qt, &QFileSystemWatcher::directoryChanged, &qt, [this] { Changed(); });
    Arm();
}

SettingsWatch::~SettingsWatch() = default;

void SettingsWatch::Nudge()
{
    m_quiet->Start(kQuietMilliseconds);
}

// A watch that the change ended (the file renamed over, the folder removed) is taken up again at once, so
// that the next change is seen too.
void SettingsWatch::Changed()
{
    Arm();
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
                         &m_watcher->Qt, [this] {
                             if (InNestedEventLoop())
                                 return;
                             QObject::disconnect(m_watcher->OuterLoopWaits);
                             m_quiet->Start(kQuietMilliseconds);
                         });
}

// Watches the folder and the file when they exist; while the folder does not, only its nearest existing
// parent, which tells of its return.
void SettingsWatch::Arm()
{
    QFileSystemWatcher& qt = m_watcher->Qt;
    const QString watched = NearestExistingFolder(m_watcher->Folder);
    m_folderExists = watched == m_watcher->Folder;
    for (const QString& folder : qt.directories())
        if (folder != watched)
            qt.removePath(folder);
    if (!watched.isEmpty() && !qt.directories().contains(watched))
        qt.addPath(watched);
    if (m_folderExists && !qt.files().contains(m_watcher->File) && QFileInfo(m_watcher->File).isFile())
        qt.addPath(m_watcher->File);
}

} // namespace mastline
