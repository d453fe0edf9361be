// IconLoads.h: loads the icons of one bar layout in worker threads, and hands each to its image.
#pragma once

#include "platform/Pictures.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace mastline {

class Report;

// The loads run in parallel on a small pool of worker threads, so that no file, however slow or hostile,
// holds up the bar beyond the wait its owner chooses. Pictures are handed over on the thread that made
// this object; destroying it drops every picture not yet handed over (a rebuilt bar replaces the loads of
// the one before), and loads still running finish into nothing. The Pictures service must outlive the
// loads: its destructor waits for them (WaitForIconWorkers).
class IconLoads {
public:
    using Show = std::function<void(PicturePtr)>;
    // Gives the icon file or name to load. It runs in a worker, so it may read the disk (a desktop entry
    // for its Icon, a folder for a file); it must not touch what the owner's thread changes.
    using Locate = std::function<std::string()>;
    // What a named locate finds: the icon file or name to load, and a name to show with it (a button's
    // desktop entry's Name, read from the same file), empty for none.
    struct Found {
        std::string Path;
        std::string Name;
    };
    using LocateNamed = std::function<Found()>;
    using ShowNamed = std::function<void(PicturePtr, const std::string& name)>;

    IconLoads(Pictures& pictures, Report& report);
    ~IconLoads();
    IconLoads(const IconLoads&) = delete;
    IconLoads& operator=(const IconLoads&) = delete;

    // Starts loading, at `size`, the path that `locate` gives, found in the worker before the load. `show`
    // is given what ShownIcon makes of the load (a failure is one warning line through the report and an
    // empty picture), in WaitUpTo or later from the event loop.
    void Start(Locate locate, IconSize size, Show show);
    // The same for what `locate` finds; `show` is given the name found with the path as well.
    void StartNamed(LocateNamed locate, IconSize size, ShowNamed show);
    // Waits until every load started has finished, or `budget` has passed, and hands over what has.
    void WaitUpTo(std::chrono::milliseconds budget);

private:
    struct Shared;
    void HandOver();

    Pictures& m_pictures;
    Report& m_report;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<QObject> m_context; // hand-overs are posted to it
    std::vector<ShowNamed> m_waiting;   // by load, where its picture and name go
};

// Blocks until no icon load is running any more.
void WaitForIconWorkers();

} // namespace mastline
