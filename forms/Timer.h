// Timer.h: the timer control: raises Tick every Interval milliseconds while enabled.
#pragma once

#include "forms/Mouse.h"
#include "forms/TimerSource.h"

#include <memory>

namespace mastline::forms {

class Timer {
public:
    // The countdown comes from source, which outlives the timer.
    Timer(int intervalMilliseconds, TimerSource& source);
    int Interval() const { return m_interval; }
    bool Enabled() const { return m_countdown->Active(); }
    void SetEnabled(bool enabled);
    // Starts with a first tick after the given delay, then every Interval again.
    void StartAfter(int firstDelayMilliseconds);
    // Milliseconds until the next tick; -1 while not running.
    int RemainingTime() const { return m_countdown->RemainingTime(); }

    EventHandler Tick;

private:
    void RunOut();

    int m_interval;
    std::unique_ptr<Countdown> m_countdown;
};

} // namespace mastline::forms
