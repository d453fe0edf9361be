// LaunchFlash.h: the launch of a user button: three flashes in fixed 50 ms steps, then the program's start.
#pragma once

#include "forms/Timer.h"
#include "platform/Picture.h"

#include <functional>
#include <vector>

namespace mastline {

// Driven by a timer, never by a nested event loop, so that every other event (the clock's tick, a right
// click, the unloading of the bar) runs between two steps. A launch that begins while another one flashes
// runs to its end, program start included, before the earlier one goes on. Destroying the flash ends every
// pending job: nothing is touched after that.
class LaunchFlash {
public:
    static constexpr int kStepMilliseconds = 50;

    struct Actions {
        std::function<PicturePtr(int slot)> ShownFace;                  // the picture the button shows now
        std::function<void(int slot, const PicturePtr& face)> ShowFace; // give the button a face, visible
        std::function<void(int slot)> Start;                            // the last step: start the entry
    };

    // The step timer's countdown comes from timers, which outlives the flash.
    LaunchFlash(Actions actions, PicturePtr pressedFace, forms::TimerSource& timers);
    LaunchFlash(const LaunchFlash&) = delete;
    LaunchFlash& operator=(const LaunchFlash&) = delete;

    // Keeps the face the button shows now, shows the pressed face at once and schedules the rest.
    void Launch(int slot);
    bool Running() const { return !m_jobs.empty(); }

private:
    struct Job {
        int Slot {0};
        PicturePtr OwnFace;
        int Step {0}; // the picture step on the screen now, 1 to 6
    };

    void Advance();

    Actions m_actions;
    PicturePtr m_pressedFace;
    std::vector<Job> m_jobs; // the running launch last
    forms::Timer m_timer;
};

} // namespace mastline
