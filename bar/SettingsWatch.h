// SettingsWatch.h: follows the settings file on disk and says when a burst of changes to it has settled.
#pragma once

#include "forms/TimerSource.h"

#include <functional>
#include <memory>
#include <string>

namespace mastline {

// Watches the file through the kernel's notifications (PathWatch), so that nothing runs while nothing
// changes, and nothing either while only other files of its folder do. Editors, git and sync tools replace
// a file by renaming another over it, which ends a watch on the file itself: that end is a change too, and
// the new file is watched in its turn. Each change starts a single-shot countdown of kQuietMilliseconds
// afresh, so a burst of writes gives one Settled call, after its last write. A watch that a removal ended
// is taken up again when the file or the folder comes back; while the folder is missing, its nearest
// existing parent is watched for its return. Settled may come without a change to the bytes (a touch, or
// the same bytes written again): the caller compares what the file holds. It runs only from the program's
// own event loop, never from one that a message box runs inside a handler.
class SettingsWatch {
public:
    static constexpr int kQuietMilliseconds = 200;

    // The countdown comes from timers, which outlives the watch. settled runs from the event loop.
    SettingsWatch(const std::string& filePath, forms::TimerSource& timers, std::function<void()> settled);
    ~SettingsWatch();
    // Why changes made by other programs are not followed, as a clause; empty while they are.
    const std::string& Problem() const;
    SettingsWatch(const SettingsWatch&) = delete;
    SettingsWatch& operator=(const SettingsWatch&) = delete;

    // Starts the countdown as a change does: to look again at a change that was held back.
    void Nudge();
    // A change was seen and its countdown runs.
    bool Waiting() const { return m_quiet->Active(); }
    // Whether the file's folder was there when the watch last looked.
    bool FolderExists() const { return m_folderExists; }

private:
    struct Watcher;
    void Changed();
    void QuietEnded();
    void AwaitOuterLoop();
    void Arm();

    std::function<void()> m_settled;
    std::unique_ptr<Watcher> m_watcher;
    std::unique_ptr<forms::Countdown> m_quiet;
    bool m_folderExists {true};
};

} // namespace mastline
