// LaunchFlash.cpp: the seven steps of a launch over a 50 ms timer.
#include "bar/LaunchFlash.h"

namespace mastline {
namespace {

constexpr int kLastPictureStep = 6;

} // namespace

LaunchFlash::LaunchFlash(Actions actions, PicturePtr pressedFace, forms::TimerSource& timers)
    : m_actions(std::move(actions)), m_pressedFace(std::move(pressedFace)), m_timer(kStepMilliseconds, timers)
{
    m_timer.Tick = [this] { Advance(); };
}

void LaunchFlash::Launch(int slot)
{
    m_jobs.push_back({slot, m_actions.ShownFace(slot), 1});
    m_actions.ShowFace(slot, m_pressedFace);
    // Restarting gives the new job's first step its full time; the earlier job waits below it.
    m_timer.SetEnabled(true);
}

// Odd steps show the pressed face, even steps the button's own; the step after the sixth starts the entry.
void LaunchFlash::Advance()
{
    if (m_jobs.empty()) {
        m_timer.SetEnabled(false);
        return;
    }
    Job& job = m_jobs.back();
    if (job.Step < kLastPictureStep) {
        ++job.Step;
        m_actions.ShowFace(job.Slot, job.Step % 2 == 1 ? m_pressedFace : job.OwnFace);
        return;
    }
    const int slot = job.Slot;
    m_jobs.pop_back();
    if (m_jobs.empty())
        m_timer.SetEnabled(false);
    // Last: starting may report a failure in a message box, which runs events, and the bar may be gone
    // when it returns.
    m_actions.Start(slot);
}

} // namespace mastline
