// Timer.h: the timer control: raises Tick every Interval milliseconds while enabled.
#pragma once

#include "platform/forms/Mouse.h"

#include <QTimer>

namespace mastline::forms {

class Timer {
public:
    explicit Timer(int intervalMilliseconds);
    int Interval() const { return m_interval; }
    bool Enabled() const { return m_timer.isActive(); }
    void SetEnabled(bool enabled);
    // Starts with a first tick after the given delay, then every Interval again.
    void StartAfter(int firstDelayMilliseconds);
    // Milliseconds until the next tick; -1 while not running.
    int RemainingTime() const { return m_timer.remainingTime(); }

    EventHandler Tick;

private:
    QTimer m_timer;
    int m_interval;
};

} // namespace mastline::forms
